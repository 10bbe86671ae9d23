#ifndef DATABASE_KVIMPORTED_H
#define DATABASE_KVIMPORTED_H
/* kvbase: the fields of the records that imported drawings bring (hatches and
   their fill pattern lines, multi-lines, leaders, splines and paper-space
   viewports), read and written whole. Getters hand out copies of embedded list
   headers that share the record's items; setters adopt the caller's items,
   freeing those the record held unless the given list holds them. A null
   record is left alone. */

#include "database/kventtypes.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void kv_get_hatch_ent(char* name, pnt_3d* elevation, int32_t* solid, int32_t* assoc,
                      int32_t* npaths, list_hdr* paths, int32_t* style, int32_t* ptype,
                      int32_t* nlines, list_hdr* lines, double* angle, double* scale,
                      int32_t* pdouble, double* pixel_size, int32_t* nseeds, list_hdr* seeds,
                      const hatch_ent* record);
void kv_set_hatch_ent(const char* name, const pnt_3d* elevation, int32_t solid, int32_t assoc,
                      int32_t npaths, const list_hdr* paths, int32_t style, int32_t ptype,
                      int32_t nlines, const list_hdr* lines, double angle, double scale,
                      int32_t pdouble, double pixel_size, int32_t nseeds, const list_hdr* seeds,
                      hatch_ent* record);
/* Stores the base point, offset and dash lengths multiplied by scale; returns
   the record. */
fill_pattern* kv_set_fill_pattern(double angle, double base_x, double base_y, double offset_x,
                                  double offset_y, double dash1, double dash2, double dash3,
                                  double dash4, double dash5, double dash6, int32_t aux1,
                                  int32_t aux2, int32_t aux3, int32_t aux4, int32_t aux5,
                                  int32_t aux6, int32_t ndash, double scale, fill_pattern* record);
void kv_get_fill_pattern(double* angle, double* base_x, double* base_y, double* offset_x,
                         double* offset_y, double* dash1, double* dash2, double* dash3,
                         double* dash4, double* dash5, double* dash6, int32_t* aux1, int32_t* aux2,
                         int32_t* aux3, int32_t* aux4, int32_t* aux5, int32_t* aux6, int32_t* ndash,
                         double* scale, const fill_pattern* record);

/* A null style gives "DEFAULT". */
void kv_set_mline_ent(const char* style, double scale, int32_t justification, int32_t flags,
                      int32_t nverts, int32_t nelems, const pnt_3d* start, const list_hdr* vertices,
                      mline_ent* record);
/* An empty style leaves the buffer alone. */
void kv_get_mline_ent(char* style, double* scale, int32_t* justification, int32_t* flags,
                      int32_t* nverts, int32_t* nelems, pnt_3d* start, list_hdr* vertices,
                      const mline_ent* record);
/* At most 16 values of each kind. */
void kv_set_mlvert(const pnt_3d* pnt, const pnt_3d* direction, const pnt_3d* miter, int32_t nparams,
                   const double* params, int32_t nfill, const double* fill, mlvert* record);
void kv_get_mlvert(pnt_3d* pnt, pnt_3d* direction, pnt_3d* miter, int32_t* nparams, double* params,
                   int32_t* nfill, double* fill, const mlvert* record);

/* The leader keeps a copy of the vertices in an array of its own and the whole
   given MTEXT record in its own, sharing the pieces. */
void kv_set_leader_ent(const char* dimstyle, int32_t arrowhead, int32_t creation, int32_t pathtype,
                       int32_t hookline, int32_t hookdir, int32_t textheight, int32_t textwidth,
                       int32_t nverts, const pnt_3d* vertices, const pnt_3d* hdir,
                       const pnt_3d* annoffset, const pnt_3d* blockoffset, const mtext_ent* mtext,
                       leader_ent* record);
/* The vertex array must hold nverts points; dimstyle and mtext may be null. */
void kv_get_leader_ent(char* dimstyle, int32_t* arrowhead, int32_t* creation, int32_t* pathtype,
                       int32_t* hookline, int32_t* hookdir, int32_t* textheight, int32_t* textwidth,
                       int32_t* nverts, pnt_3d* vertices, pnt_3d* hdir, pnt_3d* annoffset,
                       pnt_3d* blockoffset, mtext_ent* mtext, const leader_ent* record);

void kv_set_spline_ent(int32_t flags, int32_t degree, int32_t nknots, int32_t nctrl, int32_t nfit,
                       double knot_tol, double ctrl_tol, double fit_tol,
                       const pnt_3d* start_tangent, const pnt_3d* end_tangent,
                       const list_hdr* knots, const list_hdr* weights, const list_hdr* ctrl,
                       const list_hdr* fit, spline_ent* record);
void kv_get_spline_ent(int32_t* flags, int32_t* degree, int32_t* nknots, int32_t* nctrl,
                       int32_t* nfit, double* knot_tol, double* ctrl_tol, double* fit_tol,
                       pnt_3d* start_tangent, pnt_3d* end_tangent, list_hdr* knots,
                       list_hdr* weights, list_hdr* ctrl, list_hdr* fit, const spline_ent* record);

/* Every field in the record's order; the frozen-layer output, when given and
   the record has that list, receives a copy of its header and is returned,
   else the result is null. */
list_hdr* kv_get_viewport_ent(pnt_3d* center, double* width, double* height, int32_t* status,
                              int32_t* id, char* app_name, char* data_name, int32_t* xdata_version,
                              pnt_3d* target, pnt_3d* view_direction, double* twist_angle,
                              double* view_height, pnt_2d* view_center, double* lens_length,
                              double* front_clip, double* back_clip, int32_t* view_mode,
                              int32_t* circle_zoom, int32_t* fast_zoom, int32_t* ucsicon,
                              int32_t* snap_on, int32_t* grid_on, int32_t* snap_style,
                              int32_t* snap_isopair, double* snap_angle, pnt_2d* snap_base,
                              pnt_2d* snap_spacing, pnt_2d* grid_spacing, int32_t* hidden_in_plot,
                              list_hdr* frozen_layers, const viewport_ent* record);

#ifdef __cplusplus
}
#endif

#endif
