// The accessors of the header's system variables.

#include "database/tests/database_fixture.h"

#include <cstring>

namespace {

using SystemVariables = DatabaseTest;

// One row of the accessor table: the getter, the setter and a pointer to the header member they
// should share, so that a single loop can check variables whose accessors are separate functions.
struct IntVariable {
  const char* name;
  int32_t (*get)(const data_area*);
  int32_t (*set)(data_area*, int32_t);
  int32_t header::*field;
  // Returned by both the getter and the setter when the database is null.
  int32_t null_result;
};

// The argument has to be the header field's name and also the suffix of both accessors:
// INT_VARIABLE(color, -1) becomes { "color", kv_get_sys_color, kv_set_sys_color, &header::color,
// -1 }.
#define INT_VARIABLE(f, null_result) \
  IntVariable { #f, kv_get_sys_##f, kv_set_sys_##f, &header::f, null_result }

// The null result differs by variable, and where it is 0 a caller can't tell a null database from
// a stored 0. A row fits here only if its setter stores both 0 and 1 unchanged, as the loop may
// write either.
const IntVariable kIntVariables[] = {
    INT_VARIABLE(color, -1),      INT_VARIABLE(coords, -1),         INT_VARIABLE(lunits, -1),
    INT_VARIABLE(luprec, -1),     INT_VARIABLE(orthomode, -1),      INT_VARIABLE(fillmode, -1),
    INT_VARIABLE(tilemode, -1),   INT_VARIABLE(splframe, -1),       INT_VARIABLE(splinesegs, -1),
    INT_VARIABLE(splinetype, -1), INT_VARIABLE(surftab1, -1),       INT_VARIABLE(surftab2, -1),
    INT_VARIABLE(surfu, -1),      INT_VARIABLE(surfv, -1),          INT_VARIABLE(pdmode, 0),
    INT_VARIABLE(angdir, 0),      INT_VARIABLE(aunits, 0),          INT_VARIABLE(auprec, 0),
    INT_VARIABLE(axismode, 0),    INT_VARIABLE(blipmode, 0),        INT_VARIABLE(joinstyle, 0),
    INT_VARIABLE(penshape, 0),    INT_VARIABLE(penwidth, 0),        INT_VARIABLE(pencap, 0),
    INT_VARIABLE(linecap, 0),     INT_VARIABLE(miterlimitflag, 0),  INT_VARIABLE(subdiv, 0),
    INT_VARIABLE(undosize, 0),    INT_VARIABLE(undo_group_flag, 0), INT_VARIABLE(undoflag, 0),
    INT_VARIABLE(qtextmode, 0),   INT_VARIABLE(limcheck, 0),
};

// Same shape as IntVariable, kept apart because function pointers and member pointers to double
// are different types.
struct RealVariable {
  const char* name;
  double (*get)(const data_area*);
  double (*set)(data_area*, double);
  double header::*field;
  double null_result;
};

#define REAL_VARIABLE(f, null_result) \
  RealVariable { #f, kv_get_sys_##f, kv_set_sys_##f, &header::f, null_result }

const RealVariable kRealVariables[] = {
    REAL_VARIABLE(ltscale, -1.0),   REAL_VARIABLE(elevation, -1.0), REAL_VARIABLE(filletrad, -1.0),
    REAL_VARIABLE(thickness, -1.0), REAL_VARIABLE(txtsize, -1.0),   REAL_VARIABLE(tracewid, -1.0),
    REAL_VARIABLE(actradius, -1.0), REAL_VARIABLE(acttol, -1.0),    REAL_VARIABLE(actangle, -1.0),
    REAL_VARIABLE(actlength, -1.0), REAL_VARIABLE(chamfera, 0.0),   REAL_VARIABLE(chamferb, 0.0),
    REAL_VARIABLE(pdsize, 0.0),     REAL_VARIABLE(angbase, 0.0),    REAL_VARIABLE(miterlimit, 0.0),
    REAL_VARIABLE(degree_inc, 0.0), REAL_VARIABLE(panpercent, 0.0),
};

// Every accessor reaches its own field; 1 and 0.75 pass every setter's rule.
TEST_F(SystemVariables, EachAccessorReachesItsField) {
  for (const auto& v : kIntVariables) {
    SCOPED_TRACE(v.name);
    const int32_t before = db->header->*v.field;
    // Differs from the stored value, so a setter that stores nothing is noticed: 1 becomes 0,
    // anything else becomes 1.
    const int32_t value = before == 1 ? 0 : 1;
    EXPECT_EQ(v.set(db, value), before);
    // The field is read directly before the getter is tried; a getter and setter that agreed on a
    // wrong field would otherwise pass.
    EXPECT_EQ(db->header->*v.field, value);
    EXPECT_EQ(v.get(db), value);
    EXPECT_EQ(v.get(nullptr), v.null_result);
    EXPECT_EQ(v.set(nullptr, value), v.null_result);
  }
  for (const auto& v : kRealVariables) {
    SCOPED_TRACE(v.name);
    const double before = db->header->*v.field;
    // 0.75 is exact in binary, so plain equality is enough here.
    EXPECT_EQ(v.set(db, 0.75), before);
    EXPECT_EQ(db->header->*v.field, 0.75);
    EXPECT_EQ(v.get(db), 0.75);
    EXPECT_EQ(v.get(nullptr), v.null_result);
    EXPECT_EQ(v.set(nullptr, 0.75), v.null_result);
  }
}

TEST_F(SystemVariables, SettersApplyTheirRules) {
  // Values other than 0 and 1 are ignored, and the setter still returns the flag in force. Trying
  // 5 once the flag is 1 shows that it is kept and not reset to 0.
  EXPECT_EQ(kv_set_sys_undoflag(db, 2), 0);
  EXPECT_EQ(kv_set_sys_undoflag(db, -1), 0);
  EXPECT_EQ(kv_get_sys_undoflag(db), 0);
  EXPECT_EQ(kv_set_sys_undoflag(db, 1), 0);
  EXPECT_EQ(kv_set_sys_undoflag(db, 5), 1);
  EXPECT_EQ(kv_get_sys_undoflag(db), 1);
  EXPECT_EQ(kv_set_sys_qtextmode(db, 3), 0);
  EXPECT_EQ(kv_set_sys_limcheck(db, -2), 0);
  EXPECT_EQ(db->header->qtextmode + db->header->limcheck, 0);

  // A negative size is stored as 0, while the return value is the previous size, 10.
  EXPECT_EQ(kv_set_sys_undosize(db, -5), 10);
  EXPECT_EQ(kv_get_sys_undosize(db), 0);
  kv_set_sys_undo_group_flag(db, -3);
  EXPECT_EQ(kv_get_sys_undo_group_flag(db), 0);

  // The sign is dropped: -0.25 is stored as 0.25, and the previous 0.1 is returned.
  EXPECT_EQ(kv_set_sys_panpercent(db, -0.25), 0.1);
  EXPECT_EQ(kv_get_sys_panpercent(db), 0.25);
}

TEST_F(SystemVariables, NamesAreBoundedCopies) {
  // Room for 31 characters and the terminator. The getters are given no buffer size, so the caller
  // must provide this much.
  char buffer[32];
  // The return value is the length of the copied name.
  EXPECT_EQ(kv_get_sys_layer(db, buffer), 1);
  EXPECT_STREQ(buffer, "0");
  EXPECT_EQ(kv_get_sys_ltype(db, buffer), 7);
  EXPECT_STREQ(buffer, "BYLAYER");
  EXPECT_EQ(kv_get_sys_textstyle(db, buffer), 8);
  EXPECT_STREQ(buffer, "STANDARD");
  EXPECT_EQ(kv_get_sys_dimstyle(db, buffer), 8);
  EXPECT_STREQ(buffer, "STANDARD");

  // Of 40 characters, 31 come back, still terminated.
  const std::string long_name(40, 'W');
  kv_set_sys_layer(db, long_name.c_str());
  EXPECT_EQ(kv_get_sys_layer(db, buffer), 31);
  EXPECT_EQ(std::string(buffer), long_name.substr(0, 31));
  kv_set_sys_ltype(db, "DASHED");
  kv_set_sys_textstyle(db, "romans");
  EXPECT_STREQ(db->header->ltype, "DASHED");
  EXPECT_STREQ(db->header->textstyle, "romans");

  EXPECT_EQ(kv_get_sys_layer(db, nullptr), 0);
  EXPECT_EQ(kv_get_sys_layer(nullptr, buffer), 0);
}

TEST_F(SystemVariables, PointsAndPairsReturnThePreviousValues) {
  const pnt_3d origin{1, 2, 3};
  const pnt_3d previous = kv_set_sys_ucsorg(db, &origin);
  EXPECT_EQ(previous.x + previous.y + previous.z, 0.0);
  EXPECT_EQ(kv_get_sys_ucsorg(db).z, 3.0);
  EXPECT_EQ(kv_get_sys_ucsxdir(db).x, 1.0);
  EXPECT_EQ(kv_get_sys_ucsydir(db).y, 1.0);
  const pnt_3d x_axis{0, 1, 0};
  EXPECT_EQ(kv_set_sys_ucsxdir(db, &x_axis).x, 1.0);
  const pnt_2d units{0.5, 0.25};
  kv_set_sys_axisunits(db, &units);
  EXPECT_EQ(kv_get_sys_axisunits(db).y, 0.25);
  EXPECT_EQ(kv_get_sys_ucsorg(nullptr).x, 0.0);

  // Starting at -1 makes a written 0 distinguishable from a point left alone.
  pnt_2d min{-1, -1};
  pnt_2d max{-1, -1};
  const pnt_2d_pair limits = kv_get_sys_drawing_limits(db, &min, &max);
  EXPECT_EQ(max.x, 12.0);
  EXPECT_EQ(max.y, 9.0);
  EXPECT_EQ(min.x, 0.0);
  EXPECT_EQ(limits.max.x, 12.0);
  const pnt_2d new_min{1, 1};
  const pnt_2d new_max{24, 18};
  // The returned pair holds the old limits, so max.y is 9 although 18 has just been stored.
  EXPECT_EQ(kv_set_sys_drawing_limits(db, &new_min, &new_max).max.y, 9.0);
  EXPECT_EQ(db->header->limmax.x, 24.0);

  pnt_3d emin{};
  pnt_3d emax{};
  kv_get_sys_drawing_extents(db, &emin, &emax);
  // With nothing drawn the extents are inverted, minimum above maximum, so code reading them must
  // not assume min <= max.
  EXPECT_EQ(emin.x, 1e+20);
  EXPECT_EQ(emax.z, -1e+20);
  const pnt_3d lo{0, 0, 0};
  const pnt_3d hi{5, 5, 5};
  EXPECT_EQ(kv_set_sys_drawing_extents(db, &lo, &hi).min.y, 1e+20);
  EXPECT_EQ(db->header->extmax.y, 5.0);

  // With a null database the caller's points are left unwritten, so they need values beforehand.
  pnt_2d untouched{7, 7};
  kv_get_sys_drawing_limits(nullptr, &untouched, &untouched);
  EXPECT_EQ(untouched.x, 7.0);
}

TEST_F(SystemVariables, DimensionStyleIsCopiedByName) {
  dimstyle_tbl* wide = kv_create_dimstyle_tbl("WIDE");
  wide->dimscale = 2.0;
  // The result is 2 because the new database already holds one style. The table keeps the record
  // from here on, so the test doesn't free it.
  ASSERT_EQ(kv_update_dimstyle_table(db, UPDATE_ADD, wide), 2);
  // Moves the list's current item off the head, so the check below can show that setting the style
  // leaves it at the head. A caller walking this list by its current item would lose its place.
  ll_set_list_currpntr(db->dimstyle_list, LL_TAIL);

  // Names match by exact case; an unknown one returns 0 and leaves the header's style as it was.
  EXPECT_EQ(kv_set_sys_dimstyle(db, "wide"), 0);
  EXPECT_EQ(db->header->dimstyle.dimscale, 1.0);
  EXPECT_EQ(kv_set_sys_dimstyle(db, "WIDE"), 1);
  EXPECT_STREQ(db->header->dimstyle.name, "WIDE");
  // The header holds a copy of the whole record, handle included, not just the name.
  EXPECT_EQ(db->header->dimstyle.dimscale, 2.0);
  EXPECT_EQ(db->header->dimstyle.handle, wide->handle);
  EXPECT_EQ(db->dimstyle_list->current, db->dimstyle_list->head);
  EXPECT_EQ(kv_set_sys_dimstyle(nullptr, "WIDE"), 0);
}

TEST_F(SystemVariables, DrawLastEntityFlag) {
  EXPECT_EQ(kv_draw_last_entity_status(db), 0);
  // Unlike the kv_set_sys setters above, this one reports success and not the previous value,
  // which was 0.
  EXPECT_NE(kv_set_draw_last_entity(db, 1), 0);
  EXPECT_EQ(kv_draw_last_entity_status(db), 1);
  EXPECT_EQ(kv_set_draw_last_entity(nullptr, 1), 0);
  EXPECT_EQ(kv_draw_last_entity_status(nullptr), 0);
}

}  // namespace
