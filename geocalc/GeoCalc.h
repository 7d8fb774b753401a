#ifndef GEOCALC_GEOCALC_H
#define GEOCALC_GEOCALC_H
/*
 * geocalc: geodetic and plane-geometry computations.
 *
 * A plain C interface, so that any language can call it: doubles and 32-bit
 * integers go in, results come back through pointers. The library keeps no
 * state and is safe to call from any thread.
 *
 * Conventions
 * - Angles are radians. X is north (or latitude), Y is east (or longitude).
 * - Plane coordinates are Gauss-Krüger metres on the Krassovsky ellipsoid
 *   (a = 6 378 245 m, f = 1/298.3), scale 1 on the axial meridian, with no
 *   false easting: whoever shows or stores an easting adds 500 000 m and
 *   takes it off again before Mxybl.
 * - Results that are real numbers come back as double through a double*.
 *   (Sums are formed in long double inside; the interface stays double so
 *   that every language can call it.)
 * - Boolean results are int32_t, 1 for true and 0 for false.
 * - Point arrays are a pointer to their first element plus a count.
 * - Every out-pointer must be valid (non-null) unless its description says
 *   otherwise.
 */

#include <stdint.h>

#if defined(_WIN32)
#  if defined(GEOCALC_BUILD)
#    define GEOCALC_API __declspec(dllexport)
#  else
#    define GEOCALC_API __declspec(dllimport)
#  endif
#else
#  define GEOCALC_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* One map point (16 bytes): X north or latitude, Y east or longitude. */
typedef struct GcPointD {
    double X;
    double Y;
} GcPointD;

/* One screen or device point (8 bytes). */
typedef struct GcPointI {
    int32_t x;
    int32_t y;
} GcPointI;

/* The value of a direction angle that does not exist (two equal points). */
#define GEOCALC_NO_ANGLE 9999.0

/* Degrees, minutes, seconds (fractions allowed in each) to radians:
 * (D + M / 60 + S / 3600) degrees. A negative angle carries its sign in every
 * part, as Gra2 gives it. */
GEOCALC_API void Rad2(double D, double M, double S, double* Result);

/* Radians to whole degrees *D, whole minutes *M (0..59) and seconds *S with
 * fraction (0 <= S < 60). For a negative angle all three parts are negative
 * (or zero), so that D + M / 60 + S / 3600 is the angle in degrees. An angle
 * within 1e-9 of a second of a whole second gives that whole second (so that
 * Rad2(41, 0, 0) splits into 41 0 0, not 40 59 59.99999). A non-finite angle
 * gives NaN in all three. */
GEOCALC_API void Gra2(double A, double* D, double* M, double* S);

/* Gauss-Krüger projection of latitude B and longitude L about the axial
 * meridian L0 (radians) to the plane northing *X and easting *Y (metres, no
 * false easting). The longitude difference L - L0 is taken modulo 2 pi.
 * Accurate to a few nanometres within the zone and far beyond it (order-6
 * Krüger series). */
GEOCALC_API void Mblxy(double B, double L, double L0, double* X, double* Y);

/* The inverse: plane northing X and easting Y (no false easting) to latitude
 * *B and the longitude *L relative to the axial meridian (the caller adds
 * L0). */
GEOCALC_API void Mxybl(double X, double Y, double* B, double* L);

/* Solves the N linear equations A x = B (1 <= N <= 5) by Gauss elimination
 * with partial pivoting.
 * A: 25 doubles, a 5 x 5 matrix stored by rows; equation i (1-based) is row
 *    i - 1, coefficient j of it is A[(i - 1) * 5 + (j - 1)]; only the first
 *    N rows and columns are read.
 * B: 5 doubles, right-hand sides; only the first N are read.
 * X: 5 doubles; the unknowns x1..xN go to X[0..N-1], the rest is untouched.
 * Returns 1 when solved; 0 when the system is singular (X[0..N-1] are then set
 * to 0) or N lies outside 1..5 (X untouched). Neither A nor B is changed. */
GEOCALC_API int32_t MGAUSS(int32_t N, const double* A, const double* B, double* X);

/* Length *Dist and direction *Angle of the segment from (X1, Y1) to (X2, Y2):
 * X2 = X1 + Dist cos Angle, Y2 = Y1 + Dist sin Angle, 0 <= Angle < 2 pi,
 * counted from the X axis toward the Y axis. Two equal points give Dist 0
 * and Angle 9999 (GEOCALC_NO_ANGLE); so do non-finite coordinates (with Dist
 * then infinite or NaN). Mind the argument order: X1, X2, Y1, Y2. */
GEOCALC_API void Dirug(double X1, double X2, double Y1, double Y2, double* Dist,
                       double* Angle);

/* Area of the polygon in elements 1..N of Pts (element 0 is not used; the
 * array holds at least N + 1 elements), in square map units, always >= 0
 * whatever the polygon's orientation. The ring is closed from element N back
 * to element 1 when the last point does not already repeat the first. Fewer
 * than three points give 0. */
GEOCALC_API void Area(const GcPointD* Pts, int32_t N, double* Result);

/* Is the integer point (X, Y) inside the polygon of Count points? The ring is
 * taken as closed (last point to first); inside means an odd number of
 * boundary crossings (even-odd rule, as polygons are filled). Points on an
 * edge or a vertex count as inside (exact integer arithmetic). Fewer than
 * three points: 0. */
GEOCALC_API int32_t Bounded(int32_t X, int32_t Y, const GcPointI* Poly, int32_t Count);

/* The same for a double point and a polygon of double points. A point counts
 * as on the boundary, and so as inside, when its distance from an edge is at
 * most 1e-12 times the largest absolute coordinate involved (at least 1e-12):
 * a few micrometres on a plane sheet, so that crossing points computed by
 * DoisLine on an edge test as inside. */
GEOCALC_API int32_t BoundedD(double X, double Y, const GcPointD* Poly, int32_t Count);

/* *Flag := 1 when the segment (X1, Y1)-(X2, Y2) passes within R of the point
 * (PX, PY) (distance from the point to the nearest point of the segment at
 * most R), else 0. A segment of zero length is its one point. */
GEOCALC_API void Croiser(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t PX,
                         int32_t PY, double R, int32_t* Flag);

/* Crossing of the segments (X1, Y1)-(X2, Y2) and (X3, Y3)-(X4, Y4).
 * *Flag: 1 when they have exactly one common point (a crossing, or a touch at
 *        an end point); *X, *Y are then that point, rounded to the nearest
 *        integer (a half to the even neighbour);
 *        0 when they have no common point;
 *        2 when they overlap along a stretch (collinear).
 * For flags 0 and 2, *X and *Y are left as they were. Decided exactly. */
GEOCALC_API void Line2Croiser(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3,
                              int32_t Y3, int32_t X4, int32_t Y4, int32_t* X, int32_t* Y,
                              int32_t* Flag);

/* The same for double segments; *X, *Y unrounded. A common point is accepted
 * within the same tolerance as the boundary of BoundedD, so a segment that
 * ends on the other one (as computed) touches it. */
GEOCALC_API void DoisLine(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                          double X4, double Y4, double* X, double* Y, int32_t* Flag);

/* Plane distance between (X1, Y1) and (X2, Y2). */
GEOCALC_API void GeoDistanse(double X1, double Y1, double X2, double Y2, double* Result);

/* B, L (radians) as a text of degrees, minutes and seconds in UTF-8:
 *     B=41°18'25.3" L=69°14'05.8"
 * seconds to one decimal (rounded, a half to even, carried into minutes and
 * degrees), minutes and seconds in two digits, a minus sign in front of the
 * degrees of a negative angle, "?" for a value that is not a finite angle.
 * Writes at most TextSize - 1 bytes and a terminating zero into Text (never
 * cutting a character in two; Text may be null when TextSize is 0) and
 * returns the length of the whole text in bytes, without the zero. 64 bytes
 * are always enough. */
GEOCALC_API int32_t GeoKor2(char* Text, int32_t TextSize, double B, double L);

/* Orders two rectangle corners so that *X1 <= *X2 and *Y1 <= *Y2. */
GEOCALC_API void Cnv(int32_t* X1, int32_t* Y1, int32_t* X2, int32_t* Y2);

#ifdef __cplusplus
}
#endif

#endif /* GEOCALC_GEOCALC_H */
