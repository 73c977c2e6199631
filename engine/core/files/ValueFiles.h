// Value-list files: block files whose entries each hold the text form of one value.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Values.h"

using TDimList = std::vector<std::shared_ptr<TDim>>;

// Writers: one entry per value ("Dim", "TFR", "RGB"); lists of lists as one block
// "DimArray" of "Dim" entries per list. 1 on success; a failed save is reported.
int SaveDimList(const TDimList& dims, const std::string& url);
int SaveDimArrays(const std::vector<TDimList>& lists, const std::string& url);
int SaveTFRList(const std::vector<std::shared_ptr<TTFR>>& keys, const std::string& url);
int SaveRGBList(const std::vector<std::shared_ptr<TRGB>>& colors, const std::string& url);

// Readers: every entry of the file (of each "DimArray" block), read from its first value.
// A missing file is reported and gives an empty list.
TDimList LoadDimList(const std::string& url);
std::vector<TDimList> LoadDimArrays(const std::string& url);
std::vector<std::shared_ptr<TTFR>> LoadTFRList(const std::string& url);
std::vector<std::shared_ptr<TRGB>> LoadRGBList(const std::string& url);
// Rectangles from entries of four float values x, y, w, h.
TDimList LoadDimRects(const std::string& url);

// The four corners of a rectangle clockwise from (x, y), numbered 1 to 4 in their w field.
TDimList DimCorners(float x, float y, float w, float h);

// Value-line files: on each line the text after the first "=" up to the line feed is a
// value (keys ignored; a last line without a line feed gives none; a line without "="
// runs on into the next). Missing file: empty.
std::vector<std::string> LoadValueLines(const std::string& url);
std::vector<int> LoadValueLinesInt(const std::string& url);
std::vector<float> LoadValueLinesFloat(const std::string& url);
