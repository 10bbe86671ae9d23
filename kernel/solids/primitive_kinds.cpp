// Dispatch on the parameter record a solid's type code names.

#include "kernel/kvpolygon.h"
#include "kernel/solids/primitive_kinds.h"
#include "kernel/support/record_alloc.h"
#include "kernel/solids/solid_lists.h"

#include <type_traits>

namespace {

using kv::PrimitiveKind;

// Carries a record type as an empty value, so that overloads and generic lambdas can select on the
// type without a record being made.
template <class T>
using Tag = std::type_identity<T>;

// Calls visit with the tag of the record type of the kind; kNone gets void.
template <class Visit>
decltype(auto) visitKind(PrimitiveKind kind, Visit visit) {
  // There is no default label, which lets a compiler that checks enum switches report a kind
  // without a case.
  switch (kind) {
    case PrimitiveKind::kSphere: return visit(Tag<sphere_rec>{});
    case PrimitiveKind::kCone: return visit(Tag<cone_rec>{});
    case PrimitiveKind::kEllipsoid: return visit(Tag<ellipsoid_rec>{});
    case PrimitiveKind::kBlock: return visit(Tag<block_rec>{});
    case PrimitiveKind::kPrism: return visit(Tag<prism_rec>{});
    case PrimitiveKind::kPyramid: return visit(Tag<pyramid_rec>{});
    case PrimitiveKind::kHollowCylinder: return visit(Tag<hcylinder_rec>{});
    case PrimitiveKind::kHyperboloid: return visit(Tag<hyperboloid_rec>{});
    case PrimitiveKind::kParaboloid: return visit(Tag<paraboloid_rec>{});
    case PrimitiveKind::kTorus: return visit(Tag<torus_rec>{});
    case PrimitiveKind::kBodyOfRevolution: return visit(Tag<bodyrev_rec>{});
    case PrimitiveKind::kExtrudedBody: return visit(Tag<extbody_rec>{});
    case PrimitiveKind::kPolyhedron: return visit(Tag<polyhedron_rec>{});
    case PrimitiveKind::kNone: break;
  }
  // The return type is deduced from all the branches, so a visitor must accept the void tag and
  // return the same type for every tag.
  return visit(Tag<void>{});
}

// Each kind is made by its own create function, which names it in the
// memory-error box.
sphere_rec* create(Tag<sphere_rec>) { return kv_create_sphere(); }
cone_rec* create(Tag<cone_rec>) { return kv_create_cone(); }
ellipsoid_rec* create(Tag<ellipsoid_rec>) { return kv_create_ellipsoid(); }
block_rec* create(Tag<block_rec>) { return kv_create_block(); }
prism_rec* create(Tag<prism_rec>) { return kv_create_prism(); }
pyramid_rec* create(Tag<pyramid_rec>) { return kv_create_pyramid(); }
hcylinder_rec* create(Tag<hcylinder_rec>) { return kv_create_hcylinder(); }
hyperboloid_rec* create(Tag<hyperboloid_rec>) { return kv_create_hyperboloid(); }
paraboloid_rec* create(Tag<paraboloid_rec>) { return kv_create_paraboloid(); }
torus_rec* create(Tag<torus_rec>) { return kv_create_torus(); }
bodyrev_rec* create(Tag<bodyrev_rec>) { return kv_create_bodyrev(); }
extbody_rec* create(Tag<extbody_rec>) { return kv_create_extbody(); }
// The five regular bodies share polyhedron_rec, so this one function makes the record for all of
// them.
polyhedron_rec* create(Tag<polyhedron_rec>) { return kv_create_tetrahedron(); }

// Ownership is read off the member name: a record type with a member called profile has that list
// freed and copied along with it. Giving another record such a member changes how it is handled
// here.
template <class T>
constexpr bool ownsProfile = requires(T* record) {
  record->profile;
};

template <class T>
constexpr bool hasCentre = requires(T* record) {
  record->centre;
};

template <class T>
void freeWithProfile(T* record) {
  // The test is made at compile time because record->profile would not compile for the other
  // types. The profile goes first, while the record that points to it still exists.
  if constexpr (ownsProfile<T>) {
    if (record && record->profile) kv_purge_polygon(record->profile);
  }
  kv::freeRecord(record);
}

}  // namespace

namespace kv {

// Several type codes can share a record, as the cylinder does with the cone, so a kind cannot be
// turned back into a type code.
PrimitiveKind primitiveKind(int32_t solid_type) {
  switch (solid_type) {
    case KV_SOLID_SPHERE: return PrimitiveKind::kSphere;
    case KV_SOLID_CYLINDER:
    case KV_SOLID_CONE: return PrimitiveKind::kCone;
    case KV_SOLID_ELLIPSOID: return PrimitiveKind::kEllipsoid;
    case KV_SOLID_BLOCK: return PrimitiveKind::kBlock;
    case KV_SOLID_PRISM: return PrimitiveKind::kPrism;
    case KV_SOLID_HCYLINDER: return PrimitiveKind::kHollowCylinder;
    case KV_SOLID_HYPERBOLOID1:
    case KV_SOLID_HYPERBOLOID2:
    case KV_SOLID_HYPERBOLOID3: return PrimitiveKind::kHyperboloid;
    case KV_SOLID_PARABOLOID: return PrimitiveKind::kParaboloid;
    case KV_SOLID_PYRAMID: return PrimitiveKind::kPyramid;
    case KV_SOLID_TORUS: return PrimitiveKind::kTorus;
    case KV_SOLID_BODYREV: return PrimitiveKind::kBodyOfRevolution;
    case KV_SOLID_EXTBODY: return PrimitiveKind::kExtrudedBody;
    case KV_SOLID_TETRAHEDRON:
    case KV_SOLID_HEXAHEDRON:
    case KV_SOLID_OCTAHEDRON:
    case KV_SOLID_DODECAHEDRON:
    case KV_SOLID_ICOSAHEDRON: return PrimitiveKind::kPolyhedron;
    // For these codes a copy gives null, a free does nothing and the position is (0, 0, 0).
    default: return PrimitiveKind::kNone;
  }
}

// The cast is unchecked, so kind must be the one the record was made as. The lambda names its
// return type so that the nullptr and typed pointer branches agree.
void* copyPrimitiveRecord(PrimitiveKind kind, const void* record) {
  return visitKind(kind, [record]<class T>(Tag<T> tag) -> void* {
    if constexpr (std::is_void_v<T>) {
      return nullptr;
    } else {
      if (!record) return nullptr;
      T* copy = create(tag);
      if (!copy) return nullptr;
      *copy = *static_cast<const T*>(record);
      if constexpr (ownsProfile<T>) {
        // After the assignment above, copy->profile is still the source's list. It is replaced by
        // a copy or by null before freeWithProfile can run, which would otherwise free the
        // source's profile.
        const list_hdr* profile = copy->profile;
        copy->profile = profile ? kv::copyPointList(profile) : nullptr;
        // A source without a profile is no failure; only a profile that could not be copied
        // discards the new record.
        if (profile && !copy->profile) {
          freeWithProfile(copy);
          return nullptr;
        }
      }
      return copy;
    }
  });
}

// The kind decides whether a profile pointer is read from the record, so a kind that does not
// match would free through the wrong layout.
void freePrimitiveRecord(PrimitiveKind kind, void* record) {
  visitKind(kind, [record]<class T>(Tag<T>) {
    if constexpr (!std::is_void_v<T>) freeWithProfile(static_cast<T*>(record));
  });
}

pnt_3d primitivePosition(PrimitiveKind kind, const void* record) {
  return visitKind(kind, [record]<class T>(Tag<T>) -> pnt_3d {
    if (!record) return {};
    // A centre takes precedence over the origin of a record with a profile. Both traits are false
    // for void, so kNone reaches the last branch without a test of its own.
    if constexpr (hasCentre<T>)
      return static_cast<const T*>(record)->centre;
    else if constexpr (ownsProfile<T>)
      return static_cast<const T*>(record)->origin;
    else
      return {};
  });
}

}  // namespace kv
