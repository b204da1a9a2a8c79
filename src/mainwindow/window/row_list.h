#pragma once
// The row list lives in the editor kit; this name stays for the window's
// parts that include it from here.

#include "editors/kit/row_list.h"
