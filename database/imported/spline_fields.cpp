// Whole-record fields of splines.

#include "database/imported/embedded_lists.h"
#include "database/kvimported.h"
#include "kernel/kvpolygon.h"
#include "kernel/kvrecord.h"

extern "C" {

void kv_set_spline_ent(int32_t flags, int32_t degree, int32_t nknots, int32_t nctrl, int32_t nfit,
                       double knot_tol, double ctrl_tol, double fit_tol,
                       const pnt_3d* start_tangent, const pnt_3d* end_tangent,
                       const list_hdr* knots, const list_hdr* weights, const list_hdr* ctrl,
                       const list_hdr* fit, spline_ent* record) {
  if (!record) return;
  record->flags = flags;
  record->degree = degree;
  // The three counts are stored as given and are not taken from the lists below, so the caller
  // must pass counts that match.
  record->nknots = nknots;
  record->nctrl = nctrl;
  record->nfit = nfit;
  record->knot_tol = knot_tol;
  record->ctrl_tol = ctrl_tol;
  record->fit_tol = fit_tol;
  // Both tangents are read unchecked and must be given even for a spline that has no use for them.
  record->start_tangent = *start_tangent;
  record->end_tangent = *end_tangent;
  // The four lists are adopted independently: a null one keeps what the spline holds, so the knots
  // can be replaced while the control points stay. Knots and weights hold numbers, control and fit
  // points hold points, and each clearing function must match its items.
  kv::adoptEmbeddedList(record->knots, knots, kv_clear_rnumber_list);
  kv::adoptEmbeddedList(record->weights, weights, kv_clear_rnumber_list);
  kv::adoptEmbeddedList(record->ctrl, ctrl, kv_clear_polygon);
  kv::adoptEmbeddedList(record->fit, fit, kv_clear_polygon);
}

void kv_get_spline_ent(int32_t* flags, int32_t* degree, int32_t* nknots, int32_t* nctrl,
                       int32_t* nfit, double* knot_tol, double* ctrl_tol, double* fit_tol,
                       pnt_3d* start_tangent, pnt_3d* end_tangent, list_hdr* knots,
                       list_hdr* weights, list_hdr* ctrl, list_hdr* fit, const spline_ent* record) {
  // A null record leaves the outputs unwritten. The lists come out as header copies on the
  // spline's own nodes; they may be handed back to the setter, but their items must not be freed
  // by the caller.
  if (!record) return;
  *flags = record->flags;
  *degree = record->degree;
  *nknots = record->nknots;
  *nctrl = record->nctrl;
  *nfit = record->nfit;
  *knot_tol = record->knot_tol;
  *ctrl_tol = record->ctrl_tol;
  *fit_tol = record->fit_tol;
  *start_tangent = record->start_tangent;
  *end_tangent = record->end_tangent;
  *knots = record->knots;
  *weights = record->weights;
  *ctrl = record->ctrl;
  *fit = record->fit;
}

}  // extern "C"
