#pragma once
// The editors' pictures by their index in the program's image list: the
// lock button's closed (73) and open (74) padlocks, the remove cross (55)
// and the select-all frame (83), drawn by the program. An index without a
// picture gives an empty icon.

#include <QIcon>

namespace lumira {

QIcon EditorImage(int index);

}  // namespace lumira
