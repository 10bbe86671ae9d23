// Transactions arrive on the user-interface thread as the event loop delivers them; a
// macro that lets events run may bring the next one before the first is answered.

#include "app/integration/dde_server.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "app/integration/dde_items.h"
#include "app/integration/page_list_items.h"
#include "app/integration/window_integration.h"
#include "app/model/advise.h"
#include "app/model/dde_status.h"
#include "app/model/sketch_file.h"
#include "app/model/trace.h"
#include "app/model/window_instance.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/sketch_form.h"
#include "platform/win/beep.h"
#include "platform/win/message_box.h"
#include "platform/win/value_text.h"

namespace vorn {
namespace {

// The longest command accepted, in characters before the first zero: commandText takes 255 and
// refuses 256.
constexpr std::size_t kMaxCommandLength = 255;

// The values are indexes: they pick the entry in topics and the column in items and kItemNames, so
// the order here must match both.
enum Topic { kIntegrate, kIntegrateText };

// Rows follow the order of DdeSlot and columns that of Topic, so a new slot needs its row at the
// same position; kAreaSummarySlot is 1 and finds AreaSummary in row 1. The last two rows carry one
// name in both columns, since these pictures have no text form and buildItem gives nothing for
// them on IntegrateText.
constexpr std::array<std::array<const char*, 2>, kDdeSlotCount> kItemNames{{
    {"SketchFile", "SketchFileText"},
    {"AreaSummary", "AreaSummaryText"},
    {"PageList", "PageListText"},
    {"Comment", "CommentText"},
    {"CommentTable", "CommentTableText"},
    {"SubjectInfo", "SubjectInfoText"},
    {"Image", "ImageText"},
    {"SummaryImage", "SummaryImage"},
    {"SketchSummaryImage", "SketchSummaryImage"},
}};

}  // namespace

// Owned by its DdeServer and reached by the handlers below through running. It holds the program's
// state by reference, so that state must outlive the server.
struct DdeServerState {
  explicit DdeServerState(ProgramState& state) : program(state) {}

  // The program's state, whose DDE instance, open-ready flag and window-message
  // integration state the server keeps.
  ProgramState& program;
  DdeFrame frame;
  // Zero until StartDdeServer registers the format. While it is zero, HandleDdeAdviseRequest gives
  // no data for items in the private format and HandleDDEPoke skips the binary subject block.
  UINT privateFormat = 0;
  // One flag for each slot, not for each topic or client: an advise start on an item or on its
  // text twin sets the same flag, and a stop on either clears it.
  std::array<bool, kDdeSlotCount> advising{};
  // One value for all conversations. If one client connects on Integrate and another then on
  // IntegrateText, postAdvise posts the text items from there on.
  Topic connectionTopic = kIntegrate;
  // Conversations of clients that are connected: the integration is active while any is.
  int connections = 0;
  // Keeps the name of the last known error code, and is what a request for DDEStatus returns.
  std::string statusName = "DMLERR_NO_ERROR";
  HSZ service = nullptr;
  std::array<HSZ, 2> topics{};
  std::array<std::array<HSZ, 2>, kDdeSlotCount> items{};
  HSZ ddeStatus = nullptr;
  HSZ partnerService = nullptr;
  HSZ active = nullptr;
  // The SketchFile item's changes, posted to a client running an advise loop on it.
  Subscription statusText;
  // The picture whose handle ImageText reported last, kept for the client until the next.
  HMETAFILE imageText = nullptr;
  // Changed from outside through DdeServer::Items and read when an item is built, so a new choice
  // shows in the next request without any rebuild.
  ItemChoices choices;
};

namespace {

// The server that runs, which the DDE library's callback reaches.
DdeServerState* running = nullptr;

// The order in which PostAllDdeAdvises posts.
constexpr DdeSlot kPostOrder[] = {
    kSketchFileSlot, kImageSlot,   kSummaryImageSlot, kSketchSummaryImageSlot, kAreaSummarySlot,
    kPageListSlot,   kCommentSlot, kCommentTableSlot, kSubjectInfoSlot};

// The callback has a handle as its return type for every transaction; flags and acknowledgements
// travel in it as plain integers.
HDDEDATA number(std::uintptr_t value) { return reinterpret_cast<HDDEDATA>(value); }

// Needs DdeInstanceId to be set already. Each handle made here is held until freeNames gives it
// back.
HSZ makeName(const char* text) {
  return DdeCreateStringHandle(running->program.DdeInstanceId, text, CP_WINANSI);
}

// DdeCmpStringHandles returns 0 for equal names and ignores case. The null tests come first so
// that a name that could not be created never matches a null handle from a transaction.
bool same(HSZ first, HSZ second) {
  return first && second && DdeCmpStringHandles(first, second) == 0;
}

int topicOf(HSZ topic) {
  for (int index : {kIntegrate, kIntegrateText})
    if (same(topic, running->topics[std::size_t(index)])) return index;
  return -1;
}

// The slot whose item (on the topic) this is, or -1.
int slotOf(HSZ item, int topic) {
  // Only the column of the given topic is searched, so "AreaSummaryText" asked for on Integrate
  // gives -1 although the slot exists.
  for (std::size_t slot = 0; slot < kDdeSlotCount; ++slot)
    if (same(item, running->items[slot][std::size_t(topic)])) return int(slot);
  return -1;
}

// Either topic's name of the item.
int slotOfEither(HSZ item) {
  for (int topic : {kIntegrate, kIntegrateText})
    if (int slot = slotOf(item, topic); slot >= 0) return slot;
  return -1;
}

// Copies the bytes into a new DDE data object. With no ownership flag, the handle passes to the
// DDE library once the callback returns it, so nothing here frees it.
HDDEDATA dataHandle(const ItemBytes& bytes, HSZ item, UINT format) {
  return DdeCreateDataHandle(running->program.DdeInstanceId, bytes.data(), DWORD(bytes.size()), 0,
                             item, format, 0);
}

// A transaction that needs a sketch fails without one; the callback beeps. A client
// that bound no sketch reads the active one.
TSketchForm& dataWindow() {
  TSketchForm* form = GetDataSketchForm();
  if (!form) form = GetActiveSketchForm();
  // Checked from the outside in, since each step is reached through the one before. Callers can
  // then follow Instance, Block and SketchFile without tests of their own.
  if (!form || !form->Instance() || !form->Instance()->Block ||
      !form->Instance()->Block->SketchFile)
    throw std::runtime_error("no sketch window");
  return *form;
}

// Throws as dataWindow does when no sketch is open, so call it only beneath the callback's catch
// or one of your own.
TSketchFile& dataSketch() { return *dataWindow().Instance()->Block->SketchFile; }

// The SketchFile item as the connection's topic names it: its text twin on IntegrateText.
HSZ CurrentSketchFileItem() { return running->items[kSketchFileSlot][running->connectionTopic]; }

// Advises the slot's item on the topic of the last connection.
bool postAdvise(DdeSlot slot) {
  // The topic of the last connection gives both the topic handle and the item's column, so the two
  // always belong together. A successful post makes the DDE library ask for the data with
  // XTYP_ADVREQ, which HandleDdeAdviseRequest answers.
  const std::size_t topic = running->connectionTopic;
  const HSZ item = slot == kSketchFileSlot ? CurrentSketchFileItem() : running->items[slot][topic];
  return DdePostAdvise(running->program.DdeInstanceId, running->topics[topic], item);
}

// DdeGetLastError also resets the library's error, so each failure can be read once. The code is
// in the low 16 bits; one without a name leaves statusName alone.
void updateStatusText() {
  if (const char* name = dde::errorName(DdeGetLastError(running->program.DdeInstanceId) & 0xFFFF))
    running->statusName = name;
}

// The exchange clears the field before the metafile is deleted, so a second call does nothing.
void freeImageText() {
  if (running->imageText) DeleteMetaFile(std::exchange(running->imageText, nullptr));
}

// The text carries the metafile's handle, which must stay valid after the reply. The picture
// therefore lives until the next ImageText is built or the server stops; a client must be done
// with the old handle before it asks again.
ItemBytes imageText(SketchWindow& window) {
  freeImageText();
  const METAFILEPICT picture = GetImagePagePicture(window, running->choices.ImagePage);
  running->imageText = picture.hMF;
  return FormatImageText(picture);
}

// The item builders, one for each item and its text twin; the caller has checked the
// format.
ItemBytes BuildSketchFileItem() {
  // The status text of the program, not sketch data, so this item answers even when no sketch is
  // open. The zero at the end belongs to the data sent.
  const std::string status = win::oneValue(DdeStatusText());
  ItemBytes bytes(status.begin(), status.end());
  bytes.push_back(0);
  return bytes;
}

// These builders read the sketch at the moment of the request and keep no copy; with no sketch
// open, dataSketch throws and the callback returns no data.
ItemBytes BuildSubjectInfoItem() { return FillSubjectBlock(dataSketch().Subject); }
ItemBytes BuildSubjectInfoTextItem() { return FormatSubjectText(dataSketch().Subject); }
ItemBytes BuildAreaSummaryItem() { return CollectAreaTotals(dataSketch()); }
ItemBytes BuildAreaSummaryTextItem() {
  return FormatAreaTotalsText(dataSketch(), running->choices.ListPage);
}

// The areas and the pictures both come from the window the client works on.
ItemBytes BuildPageListItem() {
  TSketchForm& window = dataWindow();
  return WritePageListStream(*window.Instance()->Block->SketchFile, window,
                             running->choices.FormsProgramFormId);
}

// An empty result means no data for the client, unlike an empty list of bytes, which would still
// be sent.
std::optional<ItemBytes> BuildPageListTextItem() {
  return FormatPageListText(*dataWindow().Instance()->Block->SketchFile, GetDataSketchForm(),
                            running->choices.ListPage);
}

// Selects one of the sketch's two comment lists, so that each builder below serves both items.
enum CommentListKind { kComments = 1, kCommentTable = 2 };

const TCommentInfo& commentList(CommentListKind kind) {
  const TSketchFile& sketch = dataSketch();
  return kind == kComments ? sketch.SketchComments : sketch.CommentTable;
}

ItemBytes BuildCommentItem(CommentListKind kind) { return CopyCommentLines(commentList(kind)); }

std::optional<ItemBytes> BuildCommentTextItem(CommentListKind kind) {
  return FormatCommentSlots(commentList(kind));
}

enum PictureKind { kImage = 1, kSummaryImage = 2, kSketchSummaryImage = 3 };

// A new picture is made for each request and handed to PictureItem. The summary picture covers no
// chosen page, while the other two follow choices.ImagePage.
ItemBytes BuildImageItem(PictureKind kind) {
  SketchWindow& window = dataWindow();
  switch (kind) {
    case kSummaryImage: return PictureItem(MakeSummaryPicture(window));
    case kSketchSummaryImage:
      return PictureItem(MakeSketchSummaryPicture(window, running->choices.ImagePage));
    default: return PictureItem(GetImagePagePicture(window, running->choices.ImagePage));
  }
}

ItemBytes BuildImageTextItem() { return imageText(dataWindow()); }

// The one place that pairs a slot and topic with its builder. An empty optional means the item has
// no such form, and HandleDdeAdviseRequest then returns a null handle.
std::optional<ItemBytes> buildItem(DdeSlot slot, int topic) {
  const bool text = topic == kIntegrateText;
  switch (slot) {
    case kSketchFileSlot: return BuildSketchFileItem();
    case kAreaSummarySlot: return text ? BuildAreaSummaryTextItem() : BuildAreaSummaryItem();
    case kPageListSlot:
      if (text) return BuildPageListTextItem();
      return BuildPageListItem();
    case kCommentSlot:
    case kCommentTableSlot: {
      const CommentListKind kind = slot == kCommentSlot ? kComments : kCommentTable;
      if (text) return BuildCommentTextItem(kind);
      return BuildCommentItem(kind);
    }
    case kSubjectInfoSlot: return text ? BuildSubjectInfoTextItem() : BuildSubjectInfoItem();
    case kImageSlot: return text ? BuildImageTextItem() : BuildImageItem(kImage);
    case kSummaryImageSlot:
      if (text) return std::nullopt;
      return BuildImageItem(kSummaryImage);
    case kSketchSummaryImageSlot:
      if (text) return std::nullopt;
      return BuildImageItem(kSketchSummaryImage);
    default: return std::nullopt;
  }
}

// Serves both advise loops and plain requests. The topic is resolved first because it decides
// which item names are valid and which format is right.
HDDEDATA HandleDdeAdviseRequest(UINT format, HSZ topicName, HSZ item) {
  const int topic = topicOf(topicName);
  const int slot = topic < 0 ? -1 : slotOf(item, topic);
  if (slot < 0) return nullptr;
  // SketchFile is text on both topics; the other items are text on IntegrateText and in the
  // private format on Integrate. AreaSummary asked for as CF_TEXT on Integrate is therefore
  // refused before anything is built.
  const UINT wanted =
      slot == kSketchFileSlot || topic == kIntegrateText ? CF_TEXT : running->privateFormat;
  if (wanted == 0 || format != wanted) return nullptr;
  const std::optional<ItemBytes> bytes = buildItem(DdeSlot(slot), topic);
  return bytes ? dataHandle(*bytes, item, format) : nullptr;
}

HDDEDATA HandleDdeRequest(UINT format, HSZ topic, HSZ item) {
  // DDEStatus is not in the slot table, so it is tested first, and on whatever topic the
  // conversation has. The last error is fetched just before the answer, so that the reply covers
  // calls made up to now.
  if (format == CF_TEXT && same(item, running->ddeStatus)) {
    updateStatusText();
    const std::string& name = running->statusName;
    return dataHandle(ItemBytes(name.begin(), name.end()), item, format);
  }
  return HandleDdeAdviseRequest(format, topic, item);
}

// Accepts a conversation only for a service with its own topic. The partner's branch leaves
// connectionTopic alone, because Active has no items to advise. The count of connections rises
// later, when XTYP_CONNECT_CONFIRM arrives.
bool HandleDdeConnect(HSZ topic, HSZ service) {
  if (same(service, running->service) && topicOf(topic) >= 0) {
    running->connectionTopic = Topic(topicOf(topic));
    running->frame.setIntegrationActive(true);
    return true;
  }
  if (same(service, running->partnerService) && same(topic, running->active)) {
    running->frame.setIntegrationActive(true);
    running->program.WindowIntegrationState = 1;
    return true;
  }
  return false;
}

// One client's end leaves the others connected: the flag goes with the last.
void HandleDdeDisconnect() {
  // Held at zero, so that a disconnect without a counted connection cannot make the count negative
  // and keep the next client's end from clearing the flag.
  running->connections = std::max(running->connections - 1, 0);
  if (running->connections == 0) running->frame.setIntegrationActive(false);
}

// An unknown topic or item sets no flag, though the callback still answers the start with 1.
void HandleDdeAdviseStart(HSZ topic, HSZ item) {
  if (topicOf(topic) < 0) return;
  if (const int slot = slotOf(item, topicOf(topic)); slot >= 0)
    running->advising[std::size_t(slot)] = true;
}

// The stop is matched by item name alone, so either twin clears the slot they share.
void HandleDdeAdviseStop(HSZ item) {
  if (const int slot = slotOfEither(item); slot >= 0) running->advising[std::size_t(slot)] = false;
}

// Copies the data out, so the result stays valid after the transaction; data that cannot be
// accessed gives an empty list.
ItemBytes bytesOf(HDDEDATA data) {
  DWORD size = 0;
  const BYTE* bytes = DdeAccessData(data, &size);
  return bytes ? ItemBytes(bytes, bytes + size) : ItemBytes();
}

// The text up to its first zero; nullopt when it is longer than a command may be, so that
// no cut command opens or saves a name that was never sent.
std::optional<std::string> commandText(HDDEDATA data) {
  const ItemBytes bytes = bytesOf(data);
  std::string text(bytes.begin(), bytes.end());
  // Assigning from c_str drops the first zero and what follows it: the bytes "FILE;OPEN;a", zero,
  // "xyz" become "FILE;OPEN;a". The length is tested after this, so padding behind the zero does
  // not count.
  text = text.c_str();
  if (text.size() > kMaxCommandLength) return std::nullopt;
  return text;
}

// A command of a forms program: its messages are the client's while a window is bound.
int executeForClient(const std::string& command) {
  const ClientCommandScope forClient(GetDataSketchForm() != nullptr);
  return running->frame.executeMacro(command);
}

// Returns 0, which DDE reads as not processed, for text that is too long, has no semicolon or
// comes on a topic other than the two of the main service. Otherwise the macro's own result goes
// back.
UINT HandleDdeExecute(HDDEDATA data, HSZ topic) {
  const std::optional<std::string> text = commandText(data);
  if (!text || text->find(';') == std::string::npos || topicOf(topic) < 0) return 0;
  return UINT(executeForClient(*text));
}

// Takes a window number, a blank and a file name. "1234 C:\My plans\a" is cut at the first blank,
// giving window 1234 and the command "FILE;OPEN;C:\My plans\a", so later blanks stay in the name.
// Without a blank the name is empty. The acknowledgement says the poke was understood; the result
// of the open is not looked at.
UINT pokeActive(HDDEDATA data) {
  try {
    const std::optional<std::string> text = commandText(data);
    if (!text) return 0;
    const std::size_t blank = text->find(' ');
    // A number that cannot be read throws here, before the state changes, so a bad poke leaves the
    // integration as it was.
    running->frame.windowIntegration->IntegrationPartnerWindow = std::stoul(text->substr(0, blank));
    running->program.WindowIntegrationState = 1;
    executeForClient("FILE;OPEN;" + (blank == std::string::npos ? "" : text->substr(blank + 1)));
    return DDE_FACK;
  } catch (const std::exception&) {
    DebugMessage("Exception occured in DDEINT.HandleDDEPoke");
    return 0;
  }
}

// Three kinds of poke are told apart by format and item: the subject as a private block, the
// partner's announcement, and the subject as text. The announcement is taken only while
// WindowIntegrationState is 0. The subject goes straight into the open sketch, and without one
// dataSketch throws to the callback.
UINT HandleDDEPoke(HDDEDATA data, UINT format, HSZ topic, HSZ item) {
  const bool onService = topicOf(topic) >= 0;
  if (running->privateFormat && format == running->privateFormat && onService &&
      same(item, running->items[kSubjectInfoSlot][kIntegrate]))
    return ReadSubjectBlock(bytesOf(data), dataSketch().Subject) ? DDE_FACK : 0;
  if (format == CF_TEXT && same(item, running->active) &&
      running->program.WindowIntegrationState == 0)
    return pokeActive(data);
  if (format == CF_TEXT && onService &&
      same(item, running->items[kSubjectInfoSlot][kIntegrateText])) {
    const ItemBytes bytes = bytesOf(data);
    ReadSubjectText(std::string(bytes.begin(), bytes.end()).c_str(), dataSketch().Subject);
    return DDE_FACK;
  }
  return 0;
}

// Runs on each change of the status text. The error is fetched only after a failed post, so
// statusName tells why the client was not advised.
void postSketchFile() {
  if (running->advising[kSketchFileSlot] && !postAdvise(kSketchFileSlot)) updateStatusText();
}

// Runs after DdeInitialize, whose instance the handles belong to, and before the services are
// registered under these names.
void makeNames() {
  running->service = makeName("Vornwin");
  running->topics = {makeName("Integrate"), makeName("IntegrateText")};
  for (std::size_t slot = 0; slot < kDdeSlotCount; ++slot)
    running->items[slot] = {makeName(kItemNames[slot][0]), makeName(kItemNames[slot][1])};
  running->ddeStatus = makeName("DDEStatus");
  running->partnerService = makeName("Veruruvu");
  running->active = makeName("Active");
}

// Must run before DdeUninitialize, while the instance is still valid. Names that could not be
// created are null and skipped.
void freeNames() {
  std::vector<HSZ> names{running->service, running->ddeStatus, running->partnerService,
                         running->active};
  names.insert(names.end(), running->topics.begin(), running->topics.end());
  for (const auto& pair : running->items) names.insert(names.end(), pair.begin(), pair.end());
  for (HSZ name : names)
    if (name) DdeFreeStringHandle(running->program.DdeInstanceId, name);
}

}  // namespace

// Entry point for the DDE library, which passes the topic in name1 and the service or item in
// name2. Exceptions derived from std::exception end here, since they must not unwind through the
// library's own code; the client gets a null result and the user a beep.
HDDEDATA DdeServerCallback(UINT type, UINT format, HCONV, HSZ name1, HSZ name2, HDDEDATA data,
                           ULONG_PTR, ULONG_PTR) {
  // Transactions that arrive while no server runs get the null answer, since the handlers below
  // use running without a test.
  if (!running) return nullptr;
  try {
    switch (type) {
      case XTYP_CONNECT: return number(HandleDdeConnect(name1, name2) ? 1 : 0);
      case XTYP_CONNECT_CONFIRM: ++running->connections; return number(1);
      case XTYP_DISCONNECT: HandleDdeDisconnect(); return nullptr;
      case XTYP_ADVSTART: HandleDdeAdviseStart(name1, name2); return number(1);
      case XTYP_ADVSTOP: HandleDdeAdviseStop(name2); return nullptr;
      case XTYP_ADVREQ: return HandleDdeAdviseRequest(format, name1, name2);
      case XTYP_REQUEST: return HandleDdeRequest(format, name1, name2);
      case XTYP_EXECUTE: return number(HandleDdeExecute(data, name1));
      case XTYP_POKE: return number(HandleDDEPoke(data, format, name1, name2));
      default: return nullptr;
    }
  } catch (const std::exception&) {
    MessageBeep(1);
    return nullptr;
  }
}

namespace {

// Without the server every forms program finds the program unreachable; the user hears why.
void tellServerNotStarted(const std::string& reason) {
  const std::string text = "The DDE server could not start: " + reason +
                           ". Forms programs cannot connect to this program.";
  MessageBoxA(nullptr, text.c_str(), kApplicationTitle, MB_OK | MB_ICONWARNING);
}

// Registers the services; whether both were becomes the open-ready flag.
void StartDdeServer(DdeFrame frame) {
  ProgramState& program = running->program;
  running->frame = std::move(frame);
  program.DdeInstanceId = 0;
  SetDdeStatusText("NO SKETCH");
  program.DdeOpenReady = false;
  DWORD instance = 0;
  if (DdeInitialize(&instance, DdeServerCallback, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR) {
    tellServerNotStarted("the DDE library could not be initialised");
    return;
  }
  program.DdeInstanceId = instance;
  makeNames();
  const bool served =
      DdeNameService(program.DdeInstanceId, running->service, nullptr, DNS_REGISTER) &&
      DdeNameService(program.DdeInstanceId, running->partnerService, nullptr, DNS_REGISTER);
  if (!served) {
    // The reason is read before the unregister call below, which could replace the last error.
    tellServerNotStarted(dde::lastFailure(program.DdeInstanceId));
    // Both services or none: a forms program that found the first alone would be served
    // by a program that says none can connect, and could open no file.
    DdeNameService(program.DdeInstanceId, nullptr, nullptr, DNS_UNREGISTER);
  }
  if (OpenClipboard(running->frame.window)) {
    running->privateFormat = RegisterClipboardFormat("VornSoftware");
    CloseClipboard();
  }
  running->statusText = SubscribeToDdeStatusText(postSketchFile);
  program.DdeOpenReady = served;
}

void StopDdeServer() {
  ProgramState& program = running->program;
  // Dropped first, so that a change of the status text can no longer post through names about to
  // be freed.
  running->statusText = Subscription();
  freeImageText();
  if (program.DdeInstanceId == 0) return;
  // A null service name withdraws every service of this instance at once.
  DdeNameService(program.DdeInstanceId, nullptr, nullptr, DNS_UNREGISTER);
  freeNames();
  DdeUninitialize(program.DdeInstanceId);
  program.DdeInstanceId = 0;
}

}  // namespace

DdeServer::DdeServer(DdeFrame frame, ProgramState& state)
    : state_(std::make_unique<DdeServerState>(state)) {
  // Set before the start, because StartDdeServer and its helpers reach the state through it, and
  // so does the callback as soon as a service is registered.
  running = state_.get();
  StartDdeServer(std::move(frame));
}

// The order is the reverse of the constructor's: stopping still needs running, and the state
// itself is freed after this body.
DdeServer::~DdeServer() {
  StopDdeServer();
  running = nullptr;
}

bool DdeServer::DdeAdviseRunning(DdeSlot slot) const { return state_->advising[slot]; }

bool DdeServer::PostDdeAdvise(DdeSlot slot) { return postAdvise(slot); }

// Does nothing for a window that is not bound to a client. A failed post does not hold back the
// slots after it, and exceptions stay here, so the caller's work on the sketch goes on.
void DdeServer::PostAllDdeAdvises(SketchWindow& window) {
  try {
    const WindowInstance* instance = window.Instance();
    if (!instance || !IsBoundToDdeClient(instance->Block.get())) return;
    for (DdeSlot slot : kPostOrder)
      if (state_->advising[slot]) postAdvise(slot);
  } catch (const std::exception&) {
  }
}

// Setting the text posts SketchFile to an advising client through the subscription. Events then
// run so that the client and the partner window can react, and only after that is the open-ready
// flag cleared.
void DdeServer::PostDdeStatusOpen(HWND window) {
  try {
    SetDdeStatusText("OPEN");
    state_->frame.windowIntegration->NotifyIntegrationWindow(window, 0);
    QCoreApplication::processEvents();
    state_->program.DdeOpenReady = false;
  } catch (const std::exception&) {
  }
}

void DdeServer::UpdateDdeStatusText() { updateStatusText(); }

const std::string& DdeServer::DdeStatusName() const { return state_->statusName; }

ItemChoices& DdeServer::Items() { return state_->choices; }

bool IsBoundToDdeClient(const InstanceBlock* block) {
  return block && (block->IntegrationFlags & kBoundToDdeClient);
}

TSketchForm* GetDataSketchForm() {
  TSketchForm* active = GetActiveSketchForm();
  if (active && IsBoundToDdeClient(active->Block())) return active;
  TSketchForm* found = nullptr;
  // The loop does not stop at the first match: with bound windows A and B in that order, B is
  // returned.
  for (TSketchForm* form : Frame::Windows().SketchForms())
    if (IsBoundToDdeClient(form->Block())) found = form;
  return found;
}

}  // namespace vorn
