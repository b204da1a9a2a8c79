// Words naming the views, as captions and file names show them.
#include "model/view_words.h"

#include "model/acoustic_project.h"

namespace lumira {

const char* ViewWord(TViewType view) {
  switch (view) {
    case TViewType::zeaTopView: return "Top";
    case TViewType::zeaSideView: return "Side";
    case TViewType::zeaFrontView: return "Front";
    case TViewType::zeaThreeDView: break;
  }
  return "3D";
}

}  // namespace lumira
