// Image decoding (PNG through libpng, JPEG through libjpeg) and JPEG/PNG encoding.
#include "platform/ImageCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace plat {
namespace {

// Converts between PNG or JPEG bytes and RGBA pixels in memory, keeping no state between calls.
// DecodeImage picks a decoder by the leading bytes, and both decoders check the dimensions before
// they allocate the output. PNG uses libpng's simplified calls, which report errors by return
// value. libjpeg's errors leave by longjmp instead, so its calls sit in raw helpers, and
// DecodeJpeg and EncodeJpeg copy between those plain buffers and Pixels.
bool IsPng(std::string_view b) {
  return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
}
bool IsJpeg(std::string_view b) {
  return b.size() >= 3 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8 &&
         static_cast<uint8_t>(b[2]) == 0xFF;
}

bool DecodePng(std::string_view bytes, Pixels& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  // Only the header has been read here, so a small file that claims a huge picture is refused
  // before Resize allocates. Both limits matter: 16384 x 2048 is exactly the 33554432 pixels
  // allowed, while 16384 x 16384 passes the side test and fails the count.
  if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide || image.height > kMaxImageSide ||
      static_cast<long long>(image.width) * image.height > kMaxImagePixels) {
    png_image_free(&image);
    return false;
  }
  // Read this before the next line replaces the file's format with the requested one, or every PNG
  // would seem to have alpha.
  const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  out.Resize(static_cast<int>(image.width), static_cast<int>(image.height));
  out.sourceHasAlpha = alpha;
  // A row stride of 0 means tightly packed rows, which is the layout of Pixels.
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

// mgr must stay the first member: libjpeg only holds a pointer to it, and JpegErrorExit casts that
// pointer back to the whole struct to reach jump.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its default ends the process. Jumping back
// to the helper's setjmp turns the error into an ordinary failure result.
void JpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  std::longjmp(err->jump, 1);
}
// Replaces the default handler, which prints messages to stderr.
void JpegSilent(j_common_ptr) {}

// Decodes into a malloc'ed RGB buffer; kept free of C++ objects because of longjmp.
unsigned char* DecodeJpegRgb(const unsigned char* data, unsigned long size, int* w, int* h) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  // Volatile because it is assigned after setjmp and read after a longjmp; without it the error
  // branch could free an indeterminate value.
  unsigned char* volatile buffer = nullptr;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  err.mgr.output_message = JpegSilent;
  // Errors raised by the later libjpeg calls land here. If one comes before the malloc, buffer is
  // still null, which free accepts.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::free(buffer);
    return nullptr;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, size);
  jpeg_read_header(&cinfo, TRUE);
  // Refuse oversized pictures before any buffer of their size is made.
  if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > kMaxImageSide ||
      cinfo.image_height > kMaxImageSide ||
      static_cast<long long>(cinfo.image_width) * cinfo.image_height > kMaxImagePixels) {
    jpeg_destroy_decompress(&cinfo);
    return nullptr;
  }
  cinfo.mem->max_memory_to_use = 512L << 20;
  // Set between reading the header, which picks a default, and starting, which fixes the
  // conversion. Grayscale and YCbCr files then also arrive as three bytes per pixel, as the stride
  // below assumes.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_width == 0 || cinfo.output_height == 0 || cinfo.output_width > kMaxImageSide ||
      cinfo.output_height > kMaxImageSide ||
      static_cast<long long>(cinfo.output_width) * cinfo.output_height > kMaxImagePixels ||
      cinfo.output_components != 3) {
    jpeg_destroy_decompress(&cinfo);
    return nullptr;
  }
  const size_t stride = static_cast<size_t>(cinfo.output_width) * 3;
  buffer = static_cast<unsigned char*>(std::malloc(stride * cinfo.output_height));
  if (!buffer) {
    jpeg_destroy_decompress(&cinfo);
    return nullptr;
  }
  // libjpeg advances output_scanline as rows are read, so it is both the loop counter and the
  // index of the next row.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = buffer + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  *w = static_cast<int>(cinfo.output_width);
  *h = static_cast<int>(cinfo.output_height);
  jpeg_destroy_decompress(&cinfo);
  return buffer;
}

bool DecodeJpeg(std::string_view bytes, Pixels& out) {
  int w = 0, h = 0;
  unsigned char* rgb = DecodeJpegRgb(reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned long>(bytes.size()), &w, &h);
  if (!rgb) return false;
  out.Resize(w, h);
  out.sourceHasAlpha = false;
  const size_t n = static_cast<size_t>(w) * h;
  // Widens three bytes to four: pixel 2 is read from offset 6 and written to offset 8, with opaque
  // alpha.
  for (size_t i = 0; i < n; ++i) {
    out.rgba[i * 4 + 0] = rgb[i * 3 + 0];
    out.rgba[i * 4 + 1] = rgb[i * 3 + 1];
    out.rgba[i * 4 + 2] = rgb[i * 3 + 2];
    out.rgba[i * 4 + 3] = 255;
  }
  std::free(rgb);
  return true;
}

// Encodes RGB rows into a malloc'ed JPEG buffer; free of C++ objects because of longjmp.
bool EncodeJpegRaw(const unsigned char* rgb, int w, int h, int quality, unsigned char** outBuf,
                   unsigned long* outSize) {
  jpeg_compress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  err.mgr.output_message = JpegSilent;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, outBuf, outSize);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that comes first; they also set a quality, so ours
  // must follow. TRUE keeps the quantisation tables within baseline limits.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const size_t stride = static_cast<size_t>(w) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    // The cast only satisfies libjpeg's non-const row type; the compressor reads the rows.
    JSAMPROW row = const_cast<unsigned char*>(rgb + stride * cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

} // namespace

bool LooksLikeImage(std::string_view bytes) { return IsPng(bytes) || IsJpeg(bytes); }

bool DecodeImage(std::string_view bytes, Pixels& out) {
  bool ok = false;
  if (IsPng(bytes)) ok = DecodePng(bytes, out);
  else if (IsJpeg(bytes)) ok = DecodeJpeg(bytes, out);
  // Covers an unknown signature as well as a decoder that failed after Resize, so no half-filled
  // picture reaches the caller.
  if (!ok) out = Pixels{};
  return ok;
}

bool EncodeJpeg(const Pixels& pixels, int quality, std::string& out) {
  out.clear();
  if (pixels.Empty() || pixels.rgba.size() < static_cast<size_t>(pixels.width) * pixels.height * 4) return false;
  if (quality < 1) quality = 1;
  if (quality > 100) quality = 100;
  const size_t n = static_cast<size_t>(pixels.width) * pixels.height;
  std::vector<unsigned char> rgb(n * 3);
  for (size_t i = 0; i < n; ++i) {
    rgb[i * 3 + 0] = pixels.rgba[i * 4 + 0];
    rgb[i * 3 + 1] = pixels.rgba[i * 4 + 1];
    rgb[i * 3 + 2] = pixels.rgba[i * 4 + 2];
  }
  // Null and 0 make jpeg_mem_dest allocate the output itself with malloc, hence the plain free
  // below.
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  const bool ok = EncodeJpegRaw(rgb.data(), pixels.width, pixels.height, quality, &buf, &size);
  if (ok && buf) out.assign(reinterpret_cast<const char*>(buf), size);
  std::free(buf);
  return ok && !out.empty();
}

bool EncodePng(const Pixels& pixels, std::string& out) {
  out.clear();
  if (pixels.Empty() || pixels.rgba.size() < static_cast<size_t>(pixels.width) * pixels.height * 4) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width);
  image.height = static_cast<png_uint_32>(pixels.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no memory given, this call only measures the PNG. The second call writes it and updates
  // size, to which the string is then trimmed.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.rgba.data(), 0, nullptr)) return false;
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.rgba.data(), 0, nullptr)) {
    out.clear();
    return false;
  }
  out.resize(size);
  return true;
}

} // namespace plat
