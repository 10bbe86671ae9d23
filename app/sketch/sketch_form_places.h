#pragma once
// Draw: what is placed on or changed in the current page by dialog or again as last
// time. The Draw menu's handlers of its items, each given the window it acts on.

namespace vorn {

class TSketchForm;

void LineAttributes1Click(TSketchForm& form);
void Icons1Click(TSketchForm& form);
void RepeatLastIcon1Click(TSketchForm& form);
void Text1Click(TSketchForm& form);
void RepeatLastText1Click(TSketchForm& form);
// The selected areas, or one chosen, take the pattern and colour the dialog gives.
void FillArea1Click(TSketchForm& form);

}  // namespace vorn
