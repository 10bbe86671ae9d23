#ifndef DATABASE_KVDIM_H
#define DATABASE_KVDIM_H
/* kvbase: the fields of DIMENSION records and dimension styles, and the
   construction of dimensions from measured values. A constructed dimension
   takes the drawing's current dimension style; its text is the measured
   value, written the same whatever the process locale. */

#include "database/kventtypes.h"
#include "database/kvscreen.h"
#include "database/kvtable.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Values of dimtype. */
enum {
  DIM_LINEAR = 0,
  DIM_ANGULAR = 2,
  DIM_DIAMETER = 3,
  DIM_RADIUS = 4,
  DIM_ANGULAR_3P = 5,
  DIM_ORDINATE = 6,
  /* Added to DIM_ORDINATE for an ordinate measured along X. */
  DIM_ORDINATE_X = 64
};

/* The strings come out at most 254 characters long; a null record is left
   alone. */
void kv_get_dim_ent(char* text, char* block, char* dimstyle, pnt_3d* defpnt, pnt_3d* textpnt,
                    pnt_3d* clonepnt, pnt_3d* defpnt2, pnt_3d* defpnt3, pnt_3d* defpnt4,
                    pnt_3d* defpnt5, double* leader_length, double* angle, double* hdir,
                    double* oblique, double* textrot, int32_t* dimtype, const dim_ent* record);
void kv_set_dim_ent(const char* text, const char* block, const char* dimstyle, const pnt_3d* defpnt,
                    const pnt_3d* textpnt, const pnt_3d* clonepnt, const pnt_3d* defpnt2,
                    const pnt_3d* defpnt3, const pnt_3d* defpnt4, const pnt_3d* defpnt5,
                    double leader_length, double angle, double hdir, double oblique, double textrot,
                    int32_t dimtype, dim_ent* record);

/* DIMENSION entities, not yet in the database; null for a null database or
   when memory runs out. Linear and angular texts have the current style's
   DIMDEC decimals; diameter, radius and ordinate texts the drawing's length
   units and precision. */
entity* kv_construct_linear_dim(const data_area* database, const double* value,
                                const pnt_3d* defpnt, const pnt_3d* textpnt, const pnt_3d* clonepnt,
                                const pnt_3d* defpnt2, const pnt_3d* defpnt3, double hdir,
                                double textrot, double angle, double oblique);
entity* kv_construct_ang_dim(const data_area* database, double value, const pnt_3d* defpnt,
                             const pnt_3d* textpnt, const pnt_3d* defpnt2, const pnt_3d* defpnt3,
                             const pnt_3d* defpnt4, const pnt_3d* defpnt5, double hdir,
                             double textrot);
entity* kv_construct_ang3p_dim(const data_area* database, double value, const pnt_3d* defpnt,
                               const pnt_3d* textpnt, const pnt_3d* defpnt2, const pnt_3d* defpnt3,
                               const pnt_3d* defpnt4, double hdir, double textrot);
entity* kv_construct_dia_dim(const data_area* database, double value, const pnt_3d* defpnt,
                             const pnt_3d* textpnt, const pnt_3d* defpnt4, double leader_length,
                             double hdir, double textrot);
entity* kv_construct_rad_dim(const data_area* database, double value, const pnt_3d* defpnt,
                             const pnt_3d* textpnt, const pnt_3d* defpnt4, double leader_length,
                             double hdir, double textrot);
/* dimtype 70 when the axis flag is 64, else 6. */
entity* kv_construct_ord_dim(const data_area* database, int32_t axis, double value,
                             const pnt_3d* defpnt, const pnt_3d* textpnt, const pnt_3d* defpnt2,
                             const pnt_3d* defpnt3, double hdir, double textrot);

/* Whole dimension styles; a null argument changes nothing. */
void kv_get_dimstyle_tbl(dimstyle_tbl* copy, const dimstyle_tbl* record);
void kv_set_dimstyle_tbl(const dimstyle_tbl* values, dimstyle_tbl* record);
/* The drawing's style named exactly so; null when there is none. */
dimstyle_tbl* kv_find_dimstyle_tbl(const data_area* database, const char* name);
/* Makes the named style of the context's drawing its current one, a copy in
   the header: 1, or 0 when there is none. */
int32_t kv_setup_dimstyle(scrn_glb* context, const char* name);

#ifdef __cplusplus
}
#endif

#endif
