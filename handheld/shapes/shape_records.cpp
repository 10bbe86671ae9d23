/*
 * Takes records into a shape list and frees them again, one by one or all at once. The type number
 * kept on each node tells what its void pointer points at, so it must name the type the record was
 * allocated as. A record that finds no place in the list goes through the same release as those
 * that did.
 */
#include "handheld/shapes/shape_records.h"

namespace pvfiles {

void AddShape(CursorList& shapes, int32_t type, void* record) {
  const uint32_t before = shapes.Count();
  shapes.AddTail(record, type);
  // The caller gets no sign of a failed append, so it must not rely on its pointer after the call.
  if (shapes.Count() == before) ReleaseShape(record, type);
}

void ReleaseShape(void* record, int32_t type) {
  switch (type) {
    case COM_OBJECT_GLOBALDATA: delete static_cast<_COM_GLOBAL_DATA*>(record); break;
    case COM_OBJECT_TEXT_OBJECT: {
      auto* text = static_cast<_COM_TEXTOBJECT*>(record);
      delete[] text->Text.Text;
      delete text;
      break;
    }
    case COM_OBJECT_TEXT_DIMENSION_OBJECT: {
      auto* dimension = static_cast<_COM_DIMENSIONOBJECT*>(record);
      delete[] dimension->TextObj.Text.Text;
      delete dimension;
      break;
    }
    case COM_OBJECT_LINE_OBJECT: delete static_cast<_COM_LINEOBJECT*>(record); break;
    case COM_OBJECT_ARC_OBJECT: delete static_cast<_COM_ARCOBJECT*>(record); break;
    case COM_OBJECT_RECTANGLE_OBJECT: delete static_cast<_COM_BOXOBJECT*>(record); break;
    case COM_OBJECT_CIRCLE_OBJECT: delete static_cast<_COM_CIRCLEOBJECT*>(record); break;
    case COM_OBJECT_AREA_OBJECT: delete static_cast<_COM_AREAOBJECT*>(record); break;
    case COM_OBJECT_AREASEG_OBJECT: delete static_cast<_COM_AREASEGMENTOBJECT*>(record); break;
    case COM_OBJECT_CLIENT_OTHER_OBJECT: {
      auto* other = static_cast<ClientOtherRecord*>(record);
      delete[] other->Data;
      delete other;
      break;
    }
    default: break;
  }
}

void ReleaseShapes(CursorList& shapes) {
  // The number belongs to the node the walk stands on, so it is read before Next moves on.
  for (void* record = shapes.First(); record; record = shapes.Next())
    ReleaseShape(record, shapes.CurrentNumber());
  shapes.Clear();
}

}  // namespace pvfiles
