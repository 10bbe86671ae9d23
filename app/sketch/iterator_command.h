#pragma once
// Steps with TAB through one kind of item of the current page (icons, free texts, the
// sides of the current area, side labels, or the side at which an area is reopened)
// and hands the chosen one to the command that edits it.

#include "app/model/exceptions.h"
#include "app/sketch/dc_command_processor.h"

struct list_hdr;
struct list_item;

namespace vorn {

// A mode found nothing to offer.
class ENoItemsToIterate : public Exception {
 public:
  using Exception::Exception;
};

class TIteratorCommand : public TEffectDCCommandProcessor {
 public:
  // The modes, kept in Step.
  static constexpr std::int32_t kIcons = 1;
  static constexpr std::int32_t kTexts = 2;
  static constexpr std::int32_t kLines = 3;
  static constexpr std::int32_t kDimensions = 4;
  static constexpr std::int32_t kEditing = 5;
  static constexpr std::int32_t kReopen = 6;

  using TEffectDCCommandProcessor::TEffectDCCommandProcessor;

  // Each raises ENoItemsToIterate, after terminating, when there is nothing to offer.
  void StartIconEdit();
  void StartTextEdit();
  void StartLineEdit();
  void StartReopenAt();
  void StartDimensionEdit();

  // TAB; past the last item the command ends.
  void Next();
  // Shift-TAB.
  void Previous();
  // The mouse pointer onto the current item.
  void ShowCurrent();
  void DeleteCurrent();
  // The text entry dialog rewords the text and changes its font; an empty text keeps
  // its old wording.
  void TextEntryEdit(TStListNode* node);
  // The Properties of one selected text: the selection cleared, the text edited, the
  // iterator ended and the page painted again, also when the edit fails.
  void EditTextProperties(TStListNode* node);

  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) override;
  void Pick(const SketchCursor& cursor) override;
  void Cancel() override;
  void Resume() override;
  bool Terminate() override;

  std::int32_t ReturnMode = 0;
  // Lines and reopen: the current area (none in free-form mode); dimensions: the area
  // whose outline is walked.
  TDrawableArea* Area = nullptr;
  // The entity list's current node while an edit is under way.
  list_item* SavedPosition = nullptr;
  // The current item: an icon's node in the entity list, a side's start vertex or a
  // labelled vertex in its outline's vertex list.
  list_item* CurrentItem = nullptr;
  // Texts: the current node of the page's text list.
  TStListNode* CurrentText = nullptr;
  // Free-form line edit: the current line's node in the entity list.
  list_item* Segment = nullptr;

 private:
  void start(std::int32_t mode, const char* prompt);
  [[noreturn]] void fail(const char* message);
  void nextIcon();
  void nextText();
  void nextSide();
  void nextSegment();
  void removeSegment();
  bool freeForm() const;
  void nextDimension();
  bool hasCurrent() const { return CurrentItem || CurrentText; }
  pnt_2d currentPoint() const;
  list_hdr* outlineVertices() const;
  // The side's end: the vertex after the current one.
  list_item* endOfSide() const;
  void pickSide();
  void pickReopen();
  // The rest of the outline follows the end of the side just drawn again.
  void followEditedSide();
  // The line's end takes the end of the segment drawn again; a line of no length goes.
  void followEditedSegment();
  void lineModeCleanup();
  void playSound(bool ending) const;
};

}  // namespace vorn
