// Sine and cosine in degrees, exact at multiples of 90, and their tables of whole degrees.
#pragma once

// Cosine and sine of each whole degree 0..360; multiples of 90 are exact.
extern float CosTable[361];
extern float SinTable[361];
// Fills the tables (engine start-up; they also hold their values before it).
void InitTrigTables();
// Sine and cosine of an angle in degrees, exact at multiples of 90.
double SinDeg(double degrees);
double CosDeg(double degrees);
