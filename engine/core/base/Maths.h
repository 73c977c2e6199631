// Maths helpers: the engine's one seedable random generator, degree tables, interpolation
// of numbers and value types, motion toward a target, and plane geometry. Angles in degrees.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Trig.h"
#include "engine/core/base/Values.h"

// Random numbers. Every random choice of the engine and the game goes through these.
// The generator starts from a fixed seed; start-up seeds it from the clock.
void SeedRnd(uint32_t seed);
uint32_t RandomBits();  // 32 uniform bits
// A uniform whole number from lo to hi, both included (the bounds in either order).
int Rand(int lo, int hi);
// A uniform float in [0, 1).
float RndFloat();
// A uniform float from lo towards hi (hi excluded when lo < hi).
float Rnd(float lo, float hi);
// 1 or -1 with equal chance.
int RandomSign();

// Interpolation; t runs 0..1 and is not clamped.
float Lerp(float a, float b, float t);
double BezierQuad(double a, double b, double c, double t);  // start a, end b, control c
float BezierQuadF(float a, float b, float c, float t);
double BezierCubic(double a, double b, double c1, double c2, double t);
float BezierCubicF(float a, float b, float c1, float c2, float t);
float CubicEase(float a, float b, float t);  // BezierCubic(a, b, a, b, t)

// Colours: r, g, b truncated toward zero; alpha lerped; position and Index untouched.
void LerpRGBInto(TRGB& target, const TRGB& from, const TRGB& to, float t);
std::shared_ptr<TRGB> LerpRGB(const TRGB& from, const TRGB& to, float t);
// Points and rectangles: x, y, w, h lerped; other fields untouched.
void LerpDimInto(TDim& target, const TDim& from, const TDim& to, float t);
std::shared_ptr<TDim> LerpDim(const TDim& from, const TDim& to, float t);
// x and y along a Bezier curve; the other fields of the target are untouched.
void BezierQuadDimInto(TDim& target, const TDim& from, const TDim& to, float cx, float cy, float t);
void BezierCubicDimInto(TDim& target, const TDim& from, const TDim& to, float c1x, float c1y, float c2x,
                        float c2y, float t);
void BezierQuadDimInto2(TDim& target, const TDim& from, const TDim& to, const TDim& control, float t);
void BezierCubicDimInto2(TDim& target, const TDim& from, const TDim& to, const TDim& control1,
                         const TDim& control2, float t);
std::shared_ptr<TDim> BezierQuadDim(const TDim& from, const TDim& to, const TDim& control, float t);
std::shared_ptr<TDim> BezierCubicDim(const TDim& from, const TDim& to, const TDim& control1,
                                     const TDim& control2, float t);
// sx, sy and Rotation by from.isBezier: 1 quadratic (controls mx1, my1, mrot1), 2 cubic
// (controls mx1/mx2, my1/my2, mrot1/mrot2), otherwise eased by from.GetSplatPer(t).
void InterpolateTFRInto(TTFR& target, const TTFR& from, const TTFR& to, float t);
std::shared_ptr<TTFR> InterpolateTFR(const TTFR& from, const TTFR& to, float t);
// Adds (dx, dy) to x and y of each record.
void OffsetDims(const std::vector<std::shared_ptr<TDim>>& dims, float dx, float dy);

// Moves value toward target by step × factor (step × FrameDelta when factor < 0),
// never past the target (a distance within a ten-thousandth of the step is reached).
float MoveTowards(float value, float target, float step, float factor);
// Per-frame step that covers a distance of 1.0 in ms milliseconds at fps frames a
// second; a time (or rate) of 0 or less covers any distance at once.
float StepForTime(float ms, float fps);
// MoveTowards(value, target, StepForTime(ms, 60), -1).
float MoveTowardsInTime(float value, float target, float ms);

// Geometry.
// Distance of two points whose differences are first truncated toward zero to ints.
float PointDistance(float x1, float y1, float x2, float y2);
float DimDistance(const TDim& a, const TDim& b);
// Direction from point 1 to point 2, -180..180.
float PointAngle(float x1, float y1, float x2, float y2);
float DimAngle(const TDim& a, const TDim& b);  // differences truncated to ints
// Crossing-number test of (x, y) against the polygon of the points (xs[i], ys[i]); 1 inside.
int PointInPolygon(float x, float y, const std::vector<float>& xs, const std::vector<float>& ys);
// Intersection of the line through points 1, 2 with the line through points 3, 4, written
// into target (returned); nullptr for parallel lines.
std::shared_ptr<TDim> LineIntersection(const std::shared_ptr<TDim>& target, float x1, float y1, float x2,
                                       float y2, float x3, float y3, float x4, float y4);
int LinesNotParallel(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

// Small helpers.
float SinQuarter(float t);              // sin(90 t)
int PercentOf(float t);                 // t × 100 truncated
int DifferentParity(int a, int b);      // 1 when exactly one of them is even


// Declared by the engine for documents it does not read; it has no fields or methods.
class THTMLDocument {};
