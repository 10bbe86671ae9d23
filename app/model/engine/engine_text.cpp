// Texts of imported drawings as the engine writes them.

#include "app/model/engine_text.h"

namespace vorn {

bool FitsBetweenItsPoints(const text_ent& text) {
  return text.hjust == kTextAligned || text.hjust == kTextFit;
}

const pnt_3d& TextOrigin(const text_ent& text) {
  const bool setLeft = text.hjust == kTextLeft && text.vjust == kTextBaseline;
  return setLeft || FitsBetweenItsPoints(text) ? text.insertpnt : text.alignpnt;
}

pnt_3d& TextOrigin(text_ent& text) {
  return const_cast<pnt_3d&>(TextOrigin(static_cast<const text_ent&>(text)));
}

}  // namespace vorn
