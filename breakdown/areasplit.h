#ifndef BREAKDOWN_AREASPLIT_H
#define BREAKDOWN_AREASPLIT_H
/* areasplit: measures a closed area outline of straight and bulged sides and
   breaks it into simple pieces whose areas add up to the outline's area.

   The library keeps its options between calls and serves one caller at a time.
   It reports bad input by status codes only. */

#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One vertex of an outline chain. The outline closes from the last vertex back
   to the first; a last vertex that repeats the first point is dropped. The
   bulge belongs to the side from this vertex to the next: 0 for a straight
   side, else tan(included angle / 4), positive when the arc runs
   counter-clockwise from this vertex to the next. */
typedef struct BreakdownVertex {
  double x;
  double y;
  double bulge;
  struct BreakdownVertex* next;
} BreakdownVertex;

typedef struct BreakdownOptions {
  int32_t cut_flags;    /* bits 0x01 to 0x10 steer the scoring of candidate cuts */
  int32_t depth_limit;  /* of the recursive split; 0 leaves the outline whole */
  int32_t third_option; /* kept, without effect */
  double tolerance;     /* of the geometric comparisons */
} BreakdownOptions;

/* Piece kinds. */
enum {
  BREAKDOWN_FOUR_CORNER = 3,
  BREAKDOWN_TRIANGLE = 4,
  BREAKDOWN_CIRCULAR_SEGMENT = 5,
  BREAKDOWN_POLYGON = 6
};

typedef struct BreakdownFourCorner {
  pnt_2d corners[4];     /* in ring order */
  double longest_side;   /* the first longest side in ring order */
  double adjoining_side; /* the side that ends where the longest side begins */
} BreakdownFourCorner;

typedef struct BreakdownTriangle {
  pnt_2d corners[3]; /* in ring order */
  double base;       /* the longest side */
  double height;     /* from the opposite corner onto the base */
} BreakdownTriangle;

typedef struct BreakdownSegment {
  pnt_2d start; /* the arc's start vertex */
  pnt_2d end;   /* its end vertex */
  double bulge;
  double chord;
} BreakdownSegment;

typedef struct BreakdownPolygon {
  BreakdownVertex* vertices; /* in ring order, all bulges 0; freed with the piece */
} BreakdownPolygon;

typedef struct BreakdownPiece {
  int32_t kind;
  union {
    BreakdownFourCorner four_corner;
    BreakdownTriangle triangle;
    BreakdownSegment segment;
    BreakdownPolygon polygon;
  } geometry;
  /* Positive, except for a circular segment whose arc bulges into the outline. */
  double area;
  struct BreakdownPiece* next;
} BreakdownPiece;

/* Status codes of CalcAreaSimple and CalcArea. */
enum {
  BREAKDOWN_COUNTER_CLOCKWISE = 10,
  BREAKDOWN_CLOCKWISE = 20,
  /* Added to either when the first side crosses the last-but-one side. */
  BREAKDOWN_FIRST_SIDE_CROSSED = 1,
  /* Fewer than three vertices, a crossing of the outline with itself, or a
     chord polygon of zero area. */
  BREAKDOWN_REJECTED = -1,
  /* CalcArea: the pieces' areas do not add up to the outline's area. */
  BREAKDOWN_PIECES_DISAGREE = -2,
  /* Memory ran out; nothing was stored. */
  BREAKDOWN_OUT_OF_MEMORY = -3
};

/* Stores the outline's area in *area (0 unless the outline passes the check)
   and returns its status. */
int32_t CalcAreaSimple(const BreakdownVertex* chain, double* area);
/* Puts the outline's pieces at the front of *list, which the caller sets to
   null, and returns the status. A rejected outline leaves *list as it was;
   otherwise the list must be freed with DeleteCalcs. */
int32_t CalcArea(const BreakdownVertex* chain, BreakdownPiece** list);
/* Frees every piece of *list, with the vertex chains of polygon pieces, and
   sets *list to null: 1; 0 when list or *list is null. */
int32_t DeleteCalcs(BreakdownPiece** list);
/* Replaces the options of every later call: 1; 0 for null options. */
int32_t SetOptions(const BreakdownOptions* options);

#ifdef __cplusplus
}
#endif

#endif
