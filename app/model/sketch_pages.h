#pragma once
// Pages and areas in the smallest form the sketching commands work with: a page's
// areas with the one being drawn, its texts and its engine drawing; an area's code,
// name and outline polyline, grown vertex by vertex.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/model/drawable_text.h"
#include "kernel/kvanalytic.h"

struct data_area;
struct scrn_glb;
struct entity;

namespace vorn {

class TDrawableArea {
 public:
  // Rounds the point to 1/10000, makes the outline when there is none and appends a
  // vertex with the drawing's current width; false when the engine refuses.
  bool AddVertex(const pnt_2d& point);
  // Gives the outline entity an empty polyline and adds it to the current data area.
  void CreateOutline();
  // The area keeps no computed values in this form.
  void ClearCalculations() {}

  std::string AreaType;  // the area code
  std::string AreaName;  // at most 20 characters
  double Multiplier = 1;
  std::uint8_t PosNeg = 1;
  std::string SubtractFrom;
  TDrawableArea* SubtractFromPtr = nullptr;
  bool Closed = false;
  entity* Outline = nullptr;  // belongs to the page's data area
};

class TDrawableAreaList {
 public:
  // Appends a new area and makes it the current one.
  TDrawableArea* AddArea(const std::string& name, const std::string& code, double multiplier,
                         TDrawableArea* subtractFrom, const std::string& subtractFromName, std::uint8_t sign);
  // Removes and frees the area; links to it are cleared.
  void Delete(TDrawableArea* area);
  // Deletes every area whose outline is none or has no geometry.
  void RemoveAreasWithoutOutline();
  TDrawableArea* GetCurrentArea() const { return current_; }
  void SetCurrentArea(TDrawableArea* area) { current_ = area; }
  std::size_t Count() const { return areas_.size(); }
  TDrawableArea* Items(std::size_t index) const { return areas_[index].get(); }

 private:
  std::vector<std::unique_ptr<TDrawableArea>> areas_;
  TDrawableArea* current_ = nullptr;
};

class TDrawableSketchPage {
 public:
  TDrawableAreaList AreaList;
  TDrawableTextList TextList;
  data_area* DataArea = nullptr;  // made and freed by the page's owner in this form
  scrn_glb* Drawing = nullptr;
};

}  // namespace vorn
