// The table of every dialog of the program, each made as the program makes it.

#include "app/ui/tests/every_dialog.h"

#include <QApplication>

#include "app/dialogs/deed_call_dialog.h"
#include "app/dialogs/page_advanced_dialog.h"
#include "app/dialogs/page_layout_dialog.h"
#include "app/dialogs/print_dialog.h"
#include "app/dialogs/print_preview.h"
#include "app/dialogs/survey_input_dialog.h"
#include "app/dialogs/survey_test_close_dialog.h"
#include "app/handheld/handheld_transfer_dialogs.h"
#include "app/ui/about_box.h"
#include "app/ui/advanced_options_dialog.h"
#include "app/ui/area_definition_dialog.h"
#include "app/ui/area_list_dialog.h"
#include "app/ui/area_not_found_dialog.h"
#include "app/ui/auto_save_dialog.h"
#include "app/ui/calculated_areas_dialog.h"
#include "app/ui/category_define_area_dialog.h"
#include "app/ui/code_grid_define_area_dialog.h"
#include "app/ui/comment_dialogs.h"
#include "app/ui/configuration_dialog.h"
#include "app/ui/copy_special_dialog.h"
#include "app/ui/curve_property_dialog.h"
#include "app/ui/custom_polygon_dialog.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/delete_dialog.h"
#include "app/ui/directory_dialog.h"
#include "app/ui/edit_combo_box_dialog.h"
#include "app/ui/exception_notice.h"
#include "app/ui/fill_pattern_dialog.h"
#include "app/ui/filter_dialog.h"
#include "app/ui/find_file_dialog.h"
#include "app/ui/font_dialog.h"
#include "app/ui/goto_corner_dialog.h"
#include "app/ui/hidden_form.h"
#include "app/ui/icon_selection_dialog.h"
#include "app/ui/icon_size_dialog.h"
#include "app/ui/icon_specification_dialog.h"
#include "app/ui/layer_dialog.h"
#include "app/ui/line_style_dialog.h"
#include "app/ui/modern_open_dialog.h"
#include "app/ui/modern_save_dialog.h"
#include "app/ui/my_controls.h"
#include "app/ui/name_area_dialog.h"
#include "app/ui/one_input_dialog.h"
#include "app/ui/password_dialogs.h"
#include "app/ui/pick_list_dialog.h"
#include "app/ui/readme_dialog.h"
#include "app/ui/scale_dialog.h"
#include "app/ui/subject_dialog.h"
#include "app/ui/system_information_dialog.h"
#include "app/ui/tests/ui_fixture.h"
#include "app/ui/text_entry_dialog.h"
#include "app/ui/two_input_dialog.h"
#include "app/ui/yes_no_dialog.h"
#include "app/ui/main_form.h"
#include "app/sketch/sketch_form.h"

namespace vorn {
namespace {

// A dialog whose one argument is its parent, shown as it is made.
template <class Dialog>
Opener made() {
  // The lambda captures nothing and carries its dialog class in its type, so filling the table
  // creates no widget; the dialog comes into being when the opener is called. It is shown without
  // a modal loop, which returns control to the caller at once with the window still open. The
  // frame is its parent and deletes it at the latest when the frame itself goes.
  return [](TMainForm& frame, TSketchForm&) -> QWidget* {
    auto* dialog = new Dialog(&frame);
    dialog->show();
    return dialog;
  };
}

// A print dialog, made on the state and the printer choice the frame hands it.
template <class Dialog>
Opener madeOnChosenPrinter() {
  // State and printer are fetched when the opener runs, so the dialog gets the printer chosen at
  // that moment and not the one from when the table was filled. The class needs a constructor
  // taking state, printer and parent in this order.
  return [](TMainForm& frame, TSketchForm& form) -> QWidget* {
    auto* dialog = new Dialog(form.State(), frame.Windows().ChosenPrinter(), &frame);
    dialog->show();
    return dialog;
  };
}

// A dialog made on the program's state, over the frame.
template <class Dialog>
Opener madeOnState() {
  // For classes whose constructor takes the state and the parent but no printer. A class that also
  // needs the printer fails to compile here and belongs with the helper above.
  return [](TMainForm& frame, TSketchForm& form) -> QWidget* {
    auto* dialog = new Dialog(form.State(), &frame);
    dialog->show();
    return dialog;
  };
}

// The one top-level window of the class the frame's command opened.
template <class Dialog>
QWidget* opened() {
  // Qt's list holds every top-level widget of the application, so the class is tested with
  // dynamic_cast. The visibility test passes over an instance that was closed or hidden but not
  // yet deleted. If several are visible, the first in Qt's list is taken.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->isVisible()) return dialog;
  // Null tells the caller that the command ran but left no visible window of this class.
  return nullptr;
}

// The table is a namespace-scope object and may be filled before a QApplication exists, when
// creating a widget is not allowed; that is why it stores openers and not dialogs. Most rows use
// one of the three helpers, and a row has its own lambda where the constructor takes something
// else or the program opens the window through a call of its own. A new dialog needs one row, with
// the name as its label.
const DialogCase kDialogs[] = {
    {"About", made<TAboutBox>()},
    {"SystemInformation", made<TSysInfoDialog>()},
    {"Readme", made<TReadmeDialog>()},
    {"AdvancedOptions", made<TAdvancedOptionsDialog>()},
    {"SetPassword", made<TSetPasswordDialog>()},
    {"Administrative", made<TAdministrativeDialog>()},
    {"ExceptionNotice", made<TExceptionDialog>()},
    {"Configuration", made<TConfigurationDialog>()},
    {"Scale", made<TScaleDialog>()},
    {"SketchComment", made<TSketchCommentDialog>()},
    {"CommentTable", made<TCommentTableDialog>()},
    {"CopySpecial",
     [](TMainForm& frame, TSketchForm& form) -> QWidget* {
       // The constructor wants the sketch form itself besides the parent, which none of the
       // helpers passes.
       auto* dialog = new TDCopySpecial(form, &frame);
       dialog->show();
       return dialog;
     }},
    {"PickList", made<TComboBoxEditDialog>()},
    {"SubjectInformation", made<TSubjectInformationDialog>()},
    {"TextEntry",
     [](TMainForm& frame, TSketchForm&) {
       // The frame creates this window and the call hands back no pointer, so opened() has to look
       // it up afterwards among the visible windows.
       frame.Dialogs().OpenTextEntry();
       return opened<TTextEntryDialog>();
     }},
    {"Directory", made<TDirectoryDialog>()},
    {"Delete", made<TDeleteDialog>()},
    {"CustomPolygon", made<TCustomPolygonDialog>()},
    {"CurveProperty", made<TCurvePropertyDialog>()},
    {"IconSize", made<TIconSizeDialog>()},
    {"IconSelection",
     [](TMainForm& frame, TSketchForm&) -> QWidget* { return TIconSelectionDialog::Open(&frame); }},
    {"IconSpecification", made<TIconSpecificationDialog>()},
    {"LayerConfiguration", made<TLayerConfigurationDialog>()},
    {"Filter", made<TFilterDialog>()},
    {"DefineArea", made<TNewDefineAreaDialog>()},
    {"AreaProperties", made<TDDADialog>()},
    {"NameArea", made<TNameAreaDialog>()},
    {"CategoryDefineArea", made<TDefineAreaDlg>()},
    {"CodeGridDefineArea", made<TDefineAreaDialog>()},
    {"FillPattern", made<TNewFillPatternDialog>()},
    {"LineWallStyle", made<TLineWallStyleDialog>()},
    {"AreaList", made<TAreaListDialog>()},
    {"AreaNotFound", made<TDDANotFoundDialog>()},
    {"CalculatedAreas", made<TCalculatedAreasDialog>()},
    {"FindFile", made<TFindFileDialog>()},
    {"ModernOpen",
     [](TMainForm& frame, TSketchForm&) -> QWidget* {
       // This constructor takes the frame by reference, so made(), which passes a pointer, does
       // not fit.
       auto* dialog = new TModernOpenDialog(frame);
       dialog->show();
       return dialog;
     }},
    {"ModernSave", made<TModernSaveDialog>()},
    {"NumericPad", made<TNumericPadDialog>()},
    {"GotoCorner", made<TGotoCornerDialog>()},
    {"AutoSave", made<TAutoSaveDialog>()},
    {"OneInput", made<TOneInputDialog>()},
    {"TwoInput", made<TTwoInputDialog>()},
    {"YesNo", made<TYesNoDialog>()},
    {"EditItems",
     [](TMainForm& frame, TSketchForm&) -> QWidget* {
       // The dialog edits the items of a combo box and cannot be made without one, so an empty
       // combo is created just for it.
       auto* owner = new TMyComboBox(&frame);
       auto* dialog = new TEditComboBoxDialog(owner);
       // The helper combo belongs to the frame and would otherwise stay there after every opening.
       // deleteLater() puts its removal off to the event loop, so the combo does not go while the
       // dialog is still being destroyed.
       QObject::connect(dialog, &QObject::destroyed, owner, &QObject::deleteLater);
       dialog->show();
       return dialog;
     }},
    {"FontColor", made<TFontColorDialog>()},
    {"HiddenForm", made<TForm1>()},
    {"PrintAdvise", made<TFrmPrintAdvise>()},
    {"Print", madeOnChosenPrinter<TPrintDlg>()},
    {"PrintPreview", madeOnChosenPrinter<TPreviewForm>()},
    {"SurveyTestClose", madeOnState<TSurveyTestCloseDialog>()},
    {"PageAdvanced", madeOnState<TPgAdvanced>()},
    {"PageLayout", madeOnChosenPrinter<TPageLayout>()},
    {"DeedCalls", madeOnState<TViewDeedCallDialog>()},
    {"SurveyInput", madeOnState<TSurveyInputDialog>()},
    {"HandheldRetrieve",
     [](TMainForm& frame, TSketchForm& form) -> QWidget* {
       // The callback takes a string and two flags and does nothing with them, as the row is there
       // to open the window and not to act on a retrieved sketch.
       auto* dialog =
           new THandheldDialog(form.State(), &frame, [](const std::string&, bool, bool) {});
       dialog->show();
       return dialog;
     }},
    {"HandheldTransfer", madeOnState<TTransferDialog>()},
};

}  // namespace

// The span refers to the static array without copying it, so it stays valid after the call, and
// its size follows the number of rows by itself.
std::span<const DialogCase> EveryDialog() { return kDialogs; }

}  // namespace vorn
