// Small additive and plucked-string synthesiser for the game's sound effects and music loops.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;

// Stereo float buffer. A looped buffer wraps every write around its end, so a note or a
// reverb tail that runs past the loop point sounds again at its start: the loop is seamless.
class Buffer {
 public:
  Buffer(double seconds, bool looped);
  size_t Frames() const { return left_.size(); }
  bool Looped() const { return looped_; }
  void Add(int64_t frame, float l, float r);
  float& L(size_t i) { return left_[i]; }
  float& R(size_t i) { return right_[i]; }
  // Peak of both channels.
  float Peak() const;
  void Scale(float k);
  // Frames that are written wrap (looped) or are dropped past the end (one-shot).
  int64_t Wrap(int64_t frame) const;
  // How many of the n frames of an event starting at `start` can reach the buffer: those
  // before a one-shot's end, at most two loops of a looped one. Instruments compute no more.
  int64_t Reach(int64_t start, int64_t n) const;

 private:
  std::vector<float> left_, right_;
  bool looped_;
};

// Deterministic random numbers (xorshift), so every build writes the same sounds.
class Random {
 public:
  explicit Random(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next();
  double Uniform();           // 0..1
  int Int(int lo, int hi);    // lo..hi inclusive
 private:
  uint32_t s_;
};

// Frequency in Hz of a note name such as "A4", "C#5", "Bb3", or of a number in Hz.
// Returns 0 for an unreadable name.
double NoteFrequency(const std::string& name);
double MidiFrequency(double midi);

// Instruments. Times and lengths in seconds, pan -1 (left) .. 1 (right).
void Bell(Buffer& b, double t, double freq, double amp, double decay, double pan);
void Marimba(Buffer& b, double t, double freq, double amp, double decay, double pan);
void Pluck(Buffer& b, double t, double freq, double amp, double decay, double pan, Random& rnd);
void Soft(Buffer& b, double t, double freq, double amp, double length, double pan);
void Glide(Buffer& b, double t, double f0, double f1, double amp, double length, double pan);
void Pad(Buffer& b, double t, double freq, double amp, double length, double attack, double release, double pan);
void Bass(Buffer& b, double t, double freq, double amp, double decay);
void Thud(Buffer& b, double t, double freq, double amp, double decay, Random& rnd);
void Click(Buffer& b, double t, double amp, double brightness, Random& rnd);
void Noise(Buffer& b, double t, double length, double amp, double f0, double f1, Random& rnd);
void Buzz(Buffer& b, double t, double freq, double amp, double length);

// Stereo room reverb mixed in at `mix` (0..1). A looped buffer is reverberated as a cycle.
void Reverb(Buffer& b, double mix, double room);
// Smooth start and end of a one-shot (a few ms) so that it never clicks.
void EdgeFades(Buffer& b);

// 16-bit stereo PCM WAV file. False when it cannot be written.
bool WriteWav(const std::string& path, Buffer& b);

} // namespace soundgen
