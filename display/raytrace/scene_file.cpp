// Scene files opened, read into a picture and closed.

#include "display/kvraytrace.h"
#include "display/raytrace/scene.h"

#include "database/kvstore.h"

#include <new>

extern "C" {

// Opens and closes scene files through the store and, in between, reads an open stream into a
// local Scene that scenePicture turns into the caller's picture. Reading leaves the stream open on
// success and failure alike, so the caller must close it.
FILE* kv_open_dsp_file(const char* name, const char* mode) { return kv_open_kvstore(name, mode); }

int32_t kv_close_dsp_file(FILE* stream) { return kv_close_kvstore(stream); }

int32_t kv_read_dsp_file(FILE* stream, int32_t form, picture_area* picture) {
  const kvview::SceneForm scene_form = form ? kvview::SceneForm::Text : kvview::SceneForm::Binary;
  if (!stream) return 1;
  if (!picture) return 2;
  try {
    kvview::Scene scene;
    if (scene_form == kvview::SceneForm::Text) {
      const int32_t read = kvview::readTextScene(stream, scene);
      // A failed text read returns before the picture is touched.
      if (read != 0) return read;
    } else {
      kvview::readBinaryScene(stream, scene);
      if (!scene.any_record) return 1;
    }
    return kvview::scenePicture(scene, scene_form, *picture);
  } catch (const std::bad_alloc&) {
    return scene_form == kvview::SceneForm::Text ? -99 : 99;
  }
}

}  // extern "C"
