#pragma once
// The groups of ATTDEF and ATTRIB records, read and written; the INSERT
// translator reads and writes its attributes with them too.

#include "database/dxf/entity_fields.h"

namespace kv::dxf {

// An ATTDEF has a prompt (group 3); an ATTRIB ignores that group.
template <class Attribute>
void readAttributeGroup(Attribute& attribute, int32_t code, const char* value) {
  if (readPoint(attribute.insertpnt, 10, code, value) ||
      readPoint(attribute.alignpnt, 11, code, value))
    return;
  switch (code) {
    case 1: replaceText(attribute.value, value); break;
    case 2: replaceText(attribute.tag, value); break;
    case 3:
      if constexpr (requires { attribute.prompt; }) replaceText(attribute.prompt, value);
      break;
    case 7: copyName(TABLE_STYLE, attribute.style, value, "STANDARD"); break;
    case 40: readReal(attribute.height, value); break;
    case 41: readReal(attribute.scalefactor, value); break;
    case 50: readReal(attribute.rotangle, value); break;
    case 51: readReal(attribute.slantangle, value); break;
    case 70: readInt(attribute.flags, value); break;
    case 71: readInt(attribute.direction, value); break;
    case 72: readInt(attribute.hjust, value); break;
    case 73: readInt(attribute.field_length, value); break;
    case 74: readInt(attribute.vjust, value); break;
    default: break;
  }
}

// An empty style writes empty_style in its place. With a subclass marker the
// groups the attribute shares with a TEXT come first and its own follow the
// marker, where readers that go by subclasses look for them.
template <class Attribute>
void writeAttributeGroups(FILE* file, const Attribute& attribute, const char* empty_style = "",
                          const char* subclass = nullptr) {
  Writer out(file);
  auto own = [&] {
    if constexpr (requires { attribute.prompt; }) out.text(3, orBlank(attribute.prompt));
    out.text(2, orBlank(attribute.tag));
    out.integer(70, attribute.flags, 3);
    out.integer(73, attribute.field_length, 3);
  };
  auto shape = [&] {
    out.real(50, attribute.rotangle);
    out.real(41, attribute.scalefactor);
    out.real(51, attribute.slantangle);
    out.text(7, attribute.style[0] ? attribute.style : empty_style);
    out.integer(71, attribute.direction, 3);
    out.integer(72, attribute.hjust, 3);
  };
  out.point(10, attribute.insertpnt);
  out.real(40, attribute.height);
  out.text(1, orBlank(attribute.value));
  if (subclass) {
    shape();
    out.point(11, attribute.alignpnt);
    out.text(100, subclass);
    own();
    out.integer(74, attribute.vjust, 3);
  } else {
    own();
    shape();
    out.integer(74, attribute.vjust, 3);
    out.point(11, attribute.alignpnt);
  }
}

}  // namespace kv::dxf
