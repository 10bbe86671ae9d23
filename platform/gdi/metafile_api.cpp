// The calls that record, keep, copy and delete metafiles.

#include "platform/gdi/api_guard.h"
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/metafile_files.h"
#include "platform/gdi/metafile_objects.h"
#include "platform/gdi/metafiles.h"
#include "platform/gdi/screen_device.h"
#include "platform/gdi/wmf_recorder.h"
#include "platform/gdi/wmf_records.h"

#include <QFile>

#include <cstring>

using namespace gdi;

namespace {

// An open file that takes the place of the named one when it is committed.
std::unique_ptr<vstream::AtomicFile> openTarget(LPCSTR file) {
  std::unique_ptr<vstream::AtomicFile> target;
  // A stream error is caught inside noteFailureOf, which leaves target null and keeps the message
  // for metafileFileFailure. The callers take the null as their own failure.
  noteFailureOf([&] { target = std::make_unique<vstream::AtomicFile>(file); });
  return target;
}

bool writeFile(LPCSTR file, const std::vector<std::uint8_t>& bits) {
  // Saves a finished metafile in one go, where openTarget serves a recording that is committed
  // later.
  return noteFailureOf([&] { vstream::saveAtomically(file, bits); });
}

// The type given here is what closeRecording later compares, so it has to match the kind of
// recorder passed with it.
HDC recordingContext(DWORD type, std::unique_ptr<MetafileRecorder> recorder) {
  return registerAs<HDC>(std::make_shared<DeviceContext>(type, std::move(recorder)));
}

template <class Kind, class Handle>
Handle closeRecording(HDC dc, DWORD type) {
  // Ends a recording and turns its bytes into a metafile of Kind. A handle of another type of
  // context gives null and stays open: CloseMetaFile, for example, does not end an enhanced
  // recording.
  return vorn::guarded(Handle(nullptr), [&]() -> Handle {
    std::shared_ptr<DeviceContext> context = lookup<DeviceContext>(dc);
    if (!context || context->type() != type) return nullptr;
    // The cast relies on the type check above, as contexts of the two metafile types are made
    // around a MetafileRecorder.
    std::vector<std::uint8_t> bits = static_cast<MetafileRecorder&>(context->device()).close();
    // The context's handle goes even when the recorder returned no bytes, so a failed close cannot
    // be tried again. The local shared pointer keeps the context alive to the end of the call.
    unregisterObject(context->handle());
    return bits.empty() ? nullptr : registerAs<Handle>(std::make_shared<Kind>(std::move(bits)));
  });
}

template <class Kind, class Handle>
BOOL deleteMetafile(Handle metafile) {
  return vorn::guarded(FALSE, [&] {
    // The look-up is by Kind, so a handle of the other kind of metafile is not found and nothing
    // is deleted.
    std::shared_ptr<Kind> found = lookup<Kind>(metafile);
    if (!found) return FALSE;
    unregisterObject(found->handle());
    return TRUE;
  });
}

template <class Kind, class Handle>
UINT copyBits(Handle metafile, UINT size, void* buffer) {
  // Serves callers that ask for the size first and then for the bytes. With a metafile of 100
  // bytes, a null buffer returns 100, a size of 99 returns 0 and copies nothing, and a size of 200
  // copies 100 and returns 100.
  return vorn::guarded(0u, [&]() -> UINT {
    std::shared_ptr<Kind> found = lookup<Kind>(metafile);
    if (!found) return 0;
    const auto needed = UINT(found->bits.size());
    if (!buffer) return needed;
    if (size < needed) return 0;
    std::memcpy(buffer, found->bits.data(), needed);
    return needed;
  });
}

HMETAFILE metafileOf(std::vector<std::uint8_t> bits) {
  // Bytes without a Windows metafile header never get a handle; both loading from memory and
  // loading from a file pass through here.
  if (!wmf::hasHeader(bits)) return nullptr;
  return registerAs<HMETAFILE>(std::make_shared<Metafile>(std::move(bits)));
}

}  // namespace

HDC CreateMetaFileA(LPCSTR file) {
  return vorn::guarded(HDC(nullptr), [&]() -> HDC {
    std::unique_ptr<vstream::AtomicFile> target = file ? openTarget(file) : nullptr;
    // Tells a file that could not be opened from no file at all: with a null name the recorder
    // simply gets no target.
    if (file && !target) return nullptr;
    return recordingContext(OBJ_METADC, std::make_unique<WmfRecorder>(std::move(target)));
  });
}

HMETAFILE CloseMetaFile(HDC dc) { return closeRecording<Metafile, HMETAFILE>(dc, OBJ_METADC); }

BOOL DeleteMetaFile(HMETAFILE metafile) { return deleteMetafile<Metafile>(metafile); }

UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, void* buffer) {
  return copyBits<Metafile>(metafile, size, buffer);
}

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data) {
  return vorn::guarded(HMETAFILE(nullptr), [&]() -> HMETAFILE {
    if (!data || size % 2 != 0) return nullptr;  // a metafile is made of 16-bit words
    // Copied because the header is patched next and the caller's data is const. For 100 bytes the
    // size field becomes 50 words; without a header nothing is patched and metafileOf refuses the
    // bytes.
    std::vector<std::uint8_t> bits(data, data + size);
    // The size in the header is taken from the byte count, which is what Windows trusts.
    if (wmf::hasHeader(bits)) write32(&bits[wmf::kSizeOffset], std::uint32_t(size / 2));
    return metafileOf(std::move(bits));
  });
}

HMETAFILE GetMetaFileA(LPCSTR file) {
  return vorn::guarded(HMETAFILE(nullptr), [&]() -> HMETAFILE {
    if (!file) return nullptr;
    QFile source(QString::fromUtf8(file));
    if (!source.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray bytes = source.readAll();
    return metafileOf(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  });
}

HMETAFILE CopyMetaFileA(HMETAFILE metafile, LPCSTR file) {
  return vorn::guarded(HMETAFILE(nullptr), [&]() -> HMETAFILE {
    std::shared_ptr<Metafile> found = lookup<Metafile>(metafile);
    // The file is written before the new handle is made, so a failed save returns null and leaves
    // no copy registered. Without a file name the copy exists in memory only.
    if (!found || (file && !writeFile(file, found->bits))) return nullptr;
    // The copy owns its bytes, so either metafile can be deleted without touching the other.
    return registerAs<HMETAFILE>(std::make_shared<Metafile>(found->bits));
  });
}

BOOL PlayMetaFile(HDC dc, HMETAFILE metafile) {
  return vorn::guarded(FALSE, [&] {
    std::shared_ptr<Metafile> found = lookup<Metafile>(metafile);
    // A missing metafile skips the playing, and one that was not played completely also counts as
    // FALSE, though part of it may have been drawn.
    return BOOL(found && playMetafile(dc, found->bits).complete);
  });
}

HDC CreateEnhMetaFileA(HDC reference, LPCSTR file, const RECT* frame, LPCSTR description) {
  return vorn::guarded(HDC(nullptr), [&]() -> HDC {
    DeviceCaps caps = screenCaps();
    if (reference) {
      std::shared_ptr<DeviceContext> context = lookup<DeviceContext>(reference);
      // A reference that is given but not found fails the call instead of falling back to the
      // screen. This comes before the target is opened, so a bad reference touches no file.
      if (!context) return nullptr;
      caps = context->device().caps();
    }
    std::unique_ptr<vstream::AtomicFile> target = file ? openTarget(file) : nullptr;
    if (file && !target) return nullptr;
    // The rectangle is copied, as the recording goes on after the caller's frame may be gone; no
    // value means that no frame was given.
    std::optional<RECT> bounds;
    if (frame) bounds = *frame;
    return recordingContext(OBJ_ENHMETADC,
                            std::make_unique<EmfRecorder>(caps, std::move(target), bounds,
                                                          description ? description : ""));
  });
}

HENHMETAFILE CloseEnhMetaFile(HDC dc) {
  return closeRecording<EnhMetafile, HENHMETAFILE>(dc, OBJ_ENHMETADC);
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) { return deleteMetafile<EnhMetafile>(metafile); }

UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* buffer) {
  return copyBits<EnhMetafile>(metafile, size, buffer);
}
