// Small additive and plucked-string synthesiser for the game's sound effects and music loops.
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace soundgen {
namespace {

// Builds sounds by mixing generated voices into a stereo float Buffer. The instrument functions
// turn seconds into frames, ask Buffer::Reach how many frames to run, and sum samples through
// Buffer::Add, which wraps or drops frames outside the buffer. Plucks, thuds, clicks and noise
// draw from the caller's Random, so the order of calls affects their waveform. Reverb and
// EdgeFades rework what is already mixed, so they belong after the notes, with the fades last if
// the ends are to stay at zero. WriteWav then clips the result to 16 bits.
constexpr double kPi = 3.14159265358979323846;
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// Sine table with one guard entry for interpolation.
const std::array<float, kTableSize + 1>& SineTable() {
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * kPi * i / kTableSize));
    return t;
  }();
  return table;
}

// Sine of a phase in turns (any value).
inline float Sin(double phase) {
  const auto& t = SineTable();
  // Subtracting the floor keeps the fraction in turns for negative phases too: -0.25 becomes 0.75,
  // which reads the table at 3072 of 4096.
  double p = phase - std::floor(phase);
  const double x = p * kTableSize;
  // p rounds to 1 for a tiny negative phase: the last interval then ends exactly on the guard.
  const int i = std::min(static_cast<int>(x), kTableSize - 1);
  const float f = static_cast<float>(x - i);
  return t[i] + (t[i + 1] - t[i]) * f;
}

// Constant-power panning: the squares of the two gains sum to 2 at any position. Centre gives 1
// and 1, while hard left gives about 1.414 and 0.
inline void PanGains(double pan, float& l, float& r) {
  const double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * kPi;
  l = static_cast<float>(std::cos(a) * std::sqrt(2.0));
  r = static_cast<float>(std::sin(a) * std::sqrt(2.0));
}

inline int64_t ToFrame(double seconds) { return static_cast<int64_t>(std::llround(seconds * kRate)); }

// A struck partial: attack, then exponential decay to -60 dB after `decay` seconds.
void Partial(Buffer& b, double t, double freq, double amp, double decay, double attack, double pan) {
  // Partials near or above half the sample rate would alias, so they are dropped here. Bell,
  // Marimba and Bass can therefore pass high multiples of a note without checking them.
  if (freq <= 0 || freq > kRate * 0.45 || amp <= 0 || decay <= 0) return;
  float gl, gr;
  PanGains(pan, gl, gr);
  const int64_t start = ToFrame(t);
  const int64_t n = ToFrame(decay * 1.05);
  const int64_t na = std::max<int64_t>(1, ToFrame(attack));
  // The per-frame factor is chosen so that decay * kRate multiplications bring the envelope to
  // 0.001 of amp. The note runs 5% longer and stops near 0.0007, low enough to end without a fade.
  const double k = std::log(0.001) / (decay * kRate);
  const double step = freq / kRate;
  double env = amp;
  const double mul = std::exp(k);
  for (int64_t i = 0, end = b.Reach(start, n); i < end; ++i) {
    const double a = i < na ? static_cast<double>(i) / na : 1.0;
    const float s = static_cast<float>(Sin(i * step) * env * a);
    b.Add(start + i, s * gl, s * gr);
    env *= mul;
  }
}

} // namespace

// There is at least one frame even for a zero or negative length, so Wrap never takes a remainder
// by zero. The right channel copies its length from left_, which must be initialised first.
Buffer::Buffer(double seconds, bool looped)
    : left_(static_cast<size_t>(std::max<int64_t>(1, ToFrame(seconds))), 0.0f),
      right_(left_.size(), 0.0f),
      looped_(looped) {}

// Maps a frame to an index, or to -1 when a one-shot buffer has no such frame. In a loop of 100
// frames, 250 becomes 50 and -30 becomes 70; the extra addition is needed because % keeps the sign
// of the dividend.
int64_t Buffer::Wrap(int64_t frame) const {
  const int64_t n = static_cast<int64_t>(left_.size());
  if (frame >= 0 && frame < n) return frame;
  if (looped_) {
    frame %= n;
    return frame < 0 ? frame + n : frame;
  }
  return frame >= 0 && frame < n ? frame : -1;
}

// Gives the number of frames a voice should generate, counted from its own start. With 100 frames,
// start 80 and n 50, a one-shot buffer gives 20, while a loop gives 50 and Add wraps the last 30.
// A result of 0 for n <= 0 also keeps callers from dividing by n.
int64_t Buffer::Reach(int64_t start, int64_t n) const {
  const int64_t size = static_cast<int64_t>(left_.size());
  if (n <= 0) return 0;
  // A note may run on past the loop point into the loop's start, but not loop for ever.
  if (looped_) return std::min(n, 2 * size);
  if (start >= size) return 0;
  return std::min(n, size - start);
}

void Buffer::Add(int64_t frame, float l, float r) {
  const int64_t i = Wrap(frame);
  if (i < 0) return;
  left_[static_cast<size_t>(i)] += l;
  right_[static_cast<size_t>(i)] += r;
}

// Takes the largest absolute sample over both channels, so a gain derived from it and passed to
// Scale keeps the stereo balance.
float Buffer::Peak() const {
  float p = 0;
  for (size_t i = 0; i < left_.size(); ++i) p = std::max({p, std::fabs(left_[i]), std::fabs(right_[i])});
  return p;
}

void Buffer::Scale(float k) {
  for (auto& v : left_) v *= k;
  for (auto& v : right_) v *= k;
}

// A xorshift generator: the same starting state repeats the same sequence. The state must not be
// zero, because shifts and XORs of zero stay zero.
uint32_t Random::Next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return s_;
}

// Uses the upper 24 bits, so the result is at least 0 and stays below 1; the largest value is
// 16777215 / 16777216.
double Random::Uniform() { return (Next() >> 8) / static_cast<double>(1u << 24); }

// Both ends are included: Int(2, 5) has four outcomes. An empty or single-value range returns lo
// without advancing the generator.
int Random::Int(int lo, int hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
}

double MidiFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Accepts either a plain frequency in hertz or a letter, an optional # or b, and an octave. A4
// gives (4 + 1) * 12 + 9 = 69, hence 440 Hz; Bb3 gives 58. Names it rejects return 0, which the
// pitched voices with a frequency check treat as silence.
double NoteFrequency(const std::string& name) {
  if (name.empty()) return 0;
  if (std::isdigit(static_cast<unsigned char>(name[0]))) {
    const double hz = std::atof(name.c_str());
    return std::isfinite(hz) ? hz : 0;
  }
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // Only the first character is upper-cased, so a leading b is the note B, while a b in second
  // place is a flat.
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (c < 'A' || c > 'G') return 0;
  int semi = kSemis[c - 'A'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#') {
    ++semi;
    ++i;
  } else if (i < name.size() && name[i] == 'b') {
    --semi;
    ++i;
  }
  if (i >= name.size()) return 0;
  const int octave = std::atoi(name.c_str() + i);
  return MidiFrequency((octave + 1) * 12 + semi);
}

void Bell(Buffer& b, double t, double freq, double amp, double decay, double pan) {
  static const double kRatio[] = {1.0, 2.0, 3.01, 4.2, 5.43};
  static const double kAmp[] = {1.0, 0.42, 0.2, 0.1, 0.05};
  // Higher partials die sooner: with decay 4.6 the first lasts 4.6 seconds and the fifth 4.6 / 4.6
  // = 1 second, so the tone grows purer as it rings.
  for (int k = 0; k < 5; ++k) Partial(b, t, freq * kRatio[k], amp * kAmp[k], decay / (1.0 + 0.9 * k), 0.002, pan);
}

// The overtones at 3.93 and 9.8 times the pitch fade in 22% and 10% of the main decay, leaving a
// short knock at the start over a nearly pure tone.
void Marimba(Buffer& b, double t, double freq, double amp, double decay, double pan) {
  Partial(b, t, freq, amp, decay, 0.003, pan);
  Partial(b, t, freq * 3.93, amp * 0.22, decay * 0.22, 0.002, pan);
  Partial(b, t, freq * 9.8, amp * 0.04, decay * 0.1, 0.001, pan);
}

void Pluck(Buffer& b, double t, double freq, double amp, double decay, double pan, Random& rnd) {
  if (freq <= 20 || freq > 4000 || decay <= 0) return;
  float gl, gr;
  PanGains(pan, gl, gr);
  // Karplus-Strong: a noise burst circulating in a delay line with a gentle low-pass.
  const int period = std::max(2, static_cast<int>(std::lround(kRate / freq - 0.5)));
  std::vector<float> line(static_cast<size_t>(period));
  float prev = 0;
  for (auto& v : line) {
    const float x = static_cast<float>(rnd.Uniform() * 2.0 - 1.0);
    prev = prev * 0.5f + x * 0.5f;  // softer attack
    v = prev;
  }
  // A frame is damped once per trip round the line, about freq times a second, so decay * freq
  // trips multiply to 0.001. The averaging makes high harmonics fade faster than this.
  const double loss = std::pow(0.001, 1.0 / (decay * freq));
  const int64_t start = ToFrame(t);
  const int64_t n = ToFrame(decay);
  const int64_t fadeOut = ToFrame(0.05);
  size_t pos = 0;
  float last = 0;
  for (int64_t i = 0, end = b.Reach(start, n); i < end; ++i) {
    const float cur = line[pos];
    const size_t nextPos = pos + 1 == line.size() ? 0 : pos + 1;
    const float next = line[nextPos];
    // The average needs the next frame from the previous trip, so next is read before this slot is
    // overwritten and before pos advances.
    line[pos] = static_cast<float>((cur + next) * 0.5 * loss);
    const float smooth = (cur + last) * 0.5f;
    last = cur;
    // The last 0.05 seconds fall linearly towards zero, measured from the full length n. A note
    // cut short by the end of a one-shot buffer may not reach this fade.
    const double tail = i > n - fadeOut ? static_cast<double>(n - i) / fadeOut : 1.0;
    const double attack = i < 40 ? i / 40.0 : 1.0;
    const float s = static_cast<float>(smooth * amp * tail * attack);
    b.Add(start + i, s * gl, s * gr);
    pos = nextPos;
  }
}

void Soft(Buffer& b, double t, double freq, double amp, double length, double pan) {
  if (freq <= 0 || length <= 0) return;
  float gl, gr;
  PanGains(pan, gl, gr);
  const int64_t start = ToFrame(t);
  const int64_t n = ToFrame(length);
  // Attack is held to a third of the note and release to half, so the ramps cannot overlap in
  // short notes; the minimum of 1 avoids division by zero.
  const int64_t na = std::max<int64_t>(1, std::min(ToFrame(0.012), n / 3));
  const int64_t nr = std::max<int64_t>(1, std::min(ToFrame(0.06), n / 2));
  const double step = freq / kRate;
  for (int64_t i = 0, end = b.Reach(start, n); i < end; ++i) {
    double e = 1.0;
    if (i < na) e = static_cast<double>(i) / na;
    else if (i > n - nr) e = static_cast<double>(n - i) / nr;
    // On top of the ramps the level falls by a factor of e^-1.5 per second, to about 0.22 after
    // one second.
    e *= std::exp(-1.5 * i / static_cast<double>(kRate));
    const double x = i * step;
    const float s = static_cast<float>((Sin(x) + 0.15 * Sin(2 * x)) * amp * e);
    b.Add(start + i, s * gl, s * gr);
  }
}

void Glide(Buffer& b, double t, double f0, double f1, double amp, double length, double pan) {
  if (f0 <= 0 || f1 <= 0 || length <= 0) return;
  float gl, gr;
  PanGains(pan, gl, gr);
  const int64_t start = ToFrame(t);
  const int64_t n = ToFrame(length);
  double phase = 0;
  for (int64_t i = 0, end = b.Reach(start, n); i < end; ++i) {
    const double u = static_cast<double>(i) / n;
    // Moves by equal pitch ratios rather than equal hertz: a glide from 400 to 1600 is at 800
    // halfway through.
    const double f = f0 * std::pow(f1 / f0, u);
    // The phase is summed frame by frame because the frequency changes; computing it as i * f
    // would make the pitch wrong and the wave uneven.
    phase += f / kRate;
    const double e = std::min(1.0, u * 30.0) * std::pow(1.0 - u, 2.0);
    const float s = static_cast<float>(Sin(phase) * amp * e);
    b.Add(start + i, s * gl, s * gr);
  }
}

void Pad(Buffer& b, double t, double freq, double amp, double length, double attack, double release, double pan) {
  if (freq <= 0 || freq > kRate * 0.45 || length <= 0) return;
  // Three slightly detuned voices of a soft harmonic tone, spread across the stereo field.
  static const std::vector<float> wave = [] {
    std::vector<float> w(kTableSize + 1);
    for (int i = 0; i <= kTableSize; ++i) {
      const double x = static_cast<double>(i) / kTableSize;
      w[i] = static_cast<float>(std::sin(2 * kPi * x) + 0.3 * std::sin(4 * kPi * x) + 0.12 * std::sin(6 * kPi * x) +
                                0.05 * std::sin(8 * kPi * x));
    }
    return w;
  }();
  // At 440 Hz the voices sound at about 438.2, 440 and 442, and their slow beating gives movement.
  // Their start phases also differ by a quarter turn.
  static const double kDetune[] = {-0.004, 0.0, 0.0045};
  static const double kSpread[] = {-0.5, 0.0, 0.5};
  const int64_t start = ToFrame(t);
  const int64_t nHold = ToFrame(length);
  const int64_t nAtt = std::max<int64_t>(1, ToFrame(attack));
  const int64_t nRel = std::max<int64_t>(1, ToFrame(release));
  // The release comes after length, so the pad sounds for length + release seconds in total.
  const int64_t n = nHold + nRel;
  for (int v = 0; v < 3; ++v) {
    float gl, gr;
    PanGains(std::clamp(pan + kSpread[v], -1.0, 1.0), gl, gr);
    const double step = freq * (1.0 + kDetune[v]) / kRate;
    double phase = 0.25 * v;
    for (int64_t i = 0, end = b.Reach(start, n); i < end; ++i) {
      double e = 1.0;
      // Half-cosine ramps read from the sine table: Sin(0.25) is 1 and Sin(0.75) is -1, so the
      // attack goes from 0 through 0.5 to 1. The release multiplies e instead of replacing it,
      // which keeps the level continuous when the attack outlasts length.
      if (i < nAtt) e = 0.5 - 0.5 * Sin(0.25 + 0.5 * static_cast<double>(i) / nAtt);
      if (i >= nHold) e *= 0.5 + 0.5 * Sin(0.25 + 0.5 * static_cast<double>(i - nHold) / nRel);
      const double x = phase * kTableSize;
      const int k = static_cast<int>(x);
      const float w = wave[k] + (wave[k + 1] - wave[k]) * static_cast<float>(x - k);
      const float o = static_cast<float>(w * e * amp / 3.0);
      b.Add(start + i, o * gl, o * gr);
      phase += step;
      // One subtraction is enough because the frequency limit keeps step below 1. The phase thus
      // stays below 1, and wave[k + 1] reaches at most the extra last entry.
      if (phase >= 1.0) phase -= 1.0;
    }
  }
}

void Bass(Buffer& b, double t, double freq, double amp, double decay) {
  Partial(b, t, freq, amp, decay, 0.01, 0.0);
  Partial(b, t, freq * 2.0, amp * 0.25, decay * 0.5, 0.01, 0.0);
}

void Thud(Buffer& b, double t, double freq, double amp, double decay, Random& rnd) {
  const int64_t start = ToFrame(t);
  const int64_t n = ToFrame(decay);
  double phase = 0;
  float lp = 0;
  for (int64_t i = 0, end = b.Reach(start, n); i < end; ++i) {
    const double u = static_cast<double>(i) / n;
    // The pitch starts at 2.2 times freq and drops quickly: for 60 Hz it begins at 132 and is near
    // 63.6 a quarter of the way through.
    const double f = freq * (1.0 + 1.2 * std::exp(-u * 12.0));
    phase += f / kRate;
    const double e = std::min(1.0, i / 60.0) * std::exp(-u * 5.0) * (1.0 - u);
    // A one-pole low-pass dulls the noise, whose own faster decay confines it to the impact.
    lp += 0.08f * (static_cast<float>(rnd.Uniform() * 2 - 1) - lp);
    const double noise = lp * std::exp(-u * 40.0) * 0.6;
    const float s = static_cast<float>((Sin(phase) + noise) * amp * e);
    b.Add(start + i, s, s);
  }
}

void Click(Buffer& b, double t, double amp, double brightness, Random& rnd) {
  const int64_t start = ToFrame(t);
  const int64_t n = ToFrame(0.025);
  // Converts a cutoff in hertz to a one-pole coefficient between 0 and 1. The filter is applied
  // twice for a steeper slope, and the clamp affects the filter only, not the tone at half of
  // brightness.
  const double a = 1.0 - std::exp(-2.0 * kPi * std::clamp(brightness, 100.0, 15000.0) / kRate);
  double lp1 = 0, lp2 = 0;
  for (int64_t i = 0, end = b.Reach(start, n); i < end; ++i) {
    const double u = static_cast<double>(i) / n;
    const double x = rnd.Uniform() * 2 - 1;
    lp1 += a * (x - lp1);
    lp2 += a * (lp1 - lp2);
    const double e = std::min(1.0, i / 8.0) * std::exp(-u * 9.0) * (1.0 - u);
    const double tone = Sin(i * brightness * 0.5 / kRate) * 0.5;
    const float s = static_cast<float>((lp2 * 2.5 + tone) * amp * e);
    b.Add(start + i, s, s);
  }
}

void Noise(Buffer& b, double t, double length, double amp, double f0, double f1, Random& rnd) {
  if (length <= 0) return;
  const int64_t start = ToFrame(t);
  const int64_t n = ToFrame(length);
  // State-variable band-pass whose centre sweeps from f0 to f1; soft rise and fall.
  double low = 0, band = 0, lowR = 0, bandR = 0;
  const double q = 0.7;
  for (int64_t i = 0, end = b.Reach(start, n); i < end; ++i) {
    const double u = static_cast<double>(i) / n;
    // The centre moves by equal ratios. The floors of 1 keep the division and power defined, and
    // the upper limit holds the filter coefficient in the range where this filter form stays
    // stable.
    const double fc = std::clamp(f0 * std::pow(std::max(f1, 1.0) / std::max(f0, 1.0), u), 20.0, kRate * 0.2);
    const double f = 2.0 * std::sin(kPi * fc / kRate);
    // The sides use separate noise and separate filter states, which makes the sound wide instead
    // of centred.
    const double xl = rnd.Uniform() * 2 - 1;
    const double xr = rnd.Uniform() * 2 - 1;
    low += f * band;
    const double high = xl - low - q * band;
    band += f * high;
    lowR += f * bandR;
    const double highR = xr - lowR - q * bandR;
    bandR += f * highR;
    // The exponent 0.6 moves the peak forward to about 0.31 of the length, giving a quicker rise
    // than fall.
    const double e = std::sin(kPi * std::pow(u, 0.6));
    b.Add(start + i, static_cast<float>(band * amp * e), static_cast<float>(bandR * amp * e));
  }
}

void Buzz(Buffer& b, double t, double freq, double amp, double length) {
  if (freq <= 0 || length <= 0) return;
  const int64_t start = ToFrame(t);
  const int64_t n = ToFrame(length);
  for (int64_t i = 0, end = b.Reach(start, n); i < end; ++i) {
    const double u = static_cast<double>(i) / n;
    const double e = std::min(1.0, u * 25.0) * std::pow(1.0 - u, 1.5);
    double s = 0;
    // A band-limited square (odd harmonics), two voices a little apart.
    for (int h = 1; h <= 7; h += 2) {
      s += Sin(i * freq * h / kRate) / h;
      // The second voice is 1.2% higher; at 100 Hz the fundamentals beat 1.2 times a second, which
      // roughens the tone.
      s += Sin(i * freq * 1.012 * h / kRate) / h;
    }
    const float o = static_cast<float>(s * 0.35 * amp * e);
    b.Add(start + i, o, o);
  }
}

namespace {

struct Comb {
  std::vector<float> buf;
  size_t pos = 0;
  float store = 0;
  // Returns what was stored buf.size() frames ago, then feeds it back through a one-pole low-pass,
  // so echoes lose treble on each trip. Reading must come before writing for the delay to be the
  // full buffer length.
  float Process(float in, float feedback, float damp) {
    const float out = buf[pos];
    store = out * (1 - damp) + store * damp;
    buf[pos] = in + store * feedback;
    if (++pos == buf.size()) pos = 0;
    return out;
  }
};

struct AllPass {
  std::vector<float> buf;
  size_t pos = 0;
  // Smears echoes in time to make them denser, with little change to the tonal balance. It shares
  // the comb's read-then-write order.
  float Process(float in) {
    const float b = buf[pos];
    const float out = b - in;
    buf[pos] = in + b * 0.5f;
    if (++pos == buf.size()) pos = 0;
    return out;
  }
};

// Eight combs in parallel build the decaying echoes and four all-passes in series thicken them.
// The differing lengths keep echoes from piling up at one period, and spread lengthens all the
// delays so that two channels fed the same input differ.
struct Channel {
  std::vector<Comb> combs;
  std::vector<AllPass> allpasses;
  explicit Channel(int spread) {
    for (int d : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}) combs.push_back({std::vector<float>(d + spread, 0.0f)});
    for (int d : {556, 441, 341, 225}) allpasses.push_back({std::vector<float>(d + spread, 0.0f)});
  }
  float Process(float in, float feedback, float damp) {
    float out = 0;
    for (auto& c : combs) out += c.Process(in, feedback, damp);
    for (auto& a : allpasses) out = a.Process(out);
    return out;
  }
};

} // namespace

void Reverb(Buffer& b, double mix, double room) {
  if (mix <= 0) return;
  Channel left(0), right(23);
  // Feedback runs from 0.7 to 0.98 as room goes from 0 to 1, staying below 1 so that the tail dies
  // away.
  const float feedback = static_cast<float>(0.7 + 0.28 * std::clamp(room, 0.0, 1.0));
  const float damp = 0.4f;
  const float wet = static_cast<float>(mix * 0.12);
  const size_t n = b.Frames();
  // The wet signal is kept apart until the passes are done, because the second pass must read the
  // dry buffer again. The filters keep their state between passes, and the second pass overwrites
  // the output of the first.
  std::vector<float> outL(n), outR(n);
  // A loop runs through twice; the second pass carries the tail of the first into its start.
  const int passes = b.Looped() ? 2 : 1;
  for (int p = 0; p < passes; ++p) {
    for (size_t i = 0; i < n; ++i) {
      const float in = (b.L(i) + b.R(i)) * 0.5f;
      outL[i] = left.Process(in, feedback, damp);
      outR[i] = right.Process(in, feedback, damp);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    // Dry falls by half of mix: at mix 0.4 the dry gain is 0.8 and the wet gain 0.048.
    b.L(i) = b.L(i) * static_cast<float>(1.0 - mix * 0.5) + outL[i] * wet;
    b.R(i) = b.R(i) * static_cast<float>(1.0 - mix * 0.5) + outR[i] * wet;
  }
}

void EdgeFades(Buffer& b) {
  // Fading a loop would leave a dip at the seam each time it repeats.
  if (b.Looped()) return;
  const size_t n = b.Frames();
  // Capping each fade at a quarter of the buffer keeps the two apart. Below four frames both
  // lengths are 0 and the loops, with their divisions, are skipped.
  const size_t in = std::min<size_t>(n / 4, 44);
  const size_t out = std::min<size_t>(n / 4, static_cast<size_t>(kRate / 50));
  for (size_t i = 0; i < in; ++i) {
    const float k = static_cast<float>(i) / in;
    b.L(i) *= k;
    b.R(i) *= k;
  }
  for (size_t i = 0; i < out; ++i) {
    const float k = static_cast<float>(i) / out;
    b.L(n - 1 - i) *= k;
    b.R(n - 1 - i) *= k;
  }
}

bool WriteWav(const std::string& path, Buffer& b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t frames = static_cast<uint32_t>(b.Frames());
  const uint32_t dataBytes = frames * 4;
  // Numbers are written byte by byte, lowest first, as WAV requires, whatever the byte order of
  // the machine.
  auto u32 = [&](uint32_t v) {
    const unsigned char c[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(c, 1, 4, f);
  };
  auto u16 = [&](uint16_t v) {
    const unsigned char c[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(c, 1, 2, f);
  };
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes, so 36 remain besides
  // the samples.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  // Format 1 is plain PCM with two channels; a frame is two 16-bit samples, hence 4 bytes and
  // kRate * 4 bytes per second.
  u16(1);
  u16(2);
  u32(kRate);
  u32(kRate * 4);
  u16(4);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  std::vector<unsigned char> bytes(static_cast<size_t>(frames) * 4);
  for (size_t i = 0; i < frames; ++i) {
    // Clamping comes before the conversion because a louder sample would not fit in 16 bits; full
    // scale maps to 32767 or -32767.
    const int16_t l = static_cast<int16_t>(std::lrint(std::clamp(b.L(i), -1.0f, 1.0f) * 32767.0f));
    const int16_t r = static_cast<int16_t>(std::lrint(std::clamp(b.R(i), -1.0f, 1.0f) * 32767.0f));
    bytes[4 * i] = static_cast<unsigned char>(l & 0xff);
    bytes[4 * i + 1] = static_cast<unsigned char>((l >> 8) & 0xff);
    bytes[4 * i + 2] = static_cast<unsigned char>(r & 0xff);
    bytes[4 * i + 3] = static_cast<unsigned char>((r >> 8) & 0xff);
  }
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  const bool ok = std::ferror(f) == 0;
  // The error flag has to be read before closing. fclose stands first so that the file is closed
  // even after a failed write, and its result catches errors while flushing the last data.
  return std::fclose(f) == 0 && ok;
}

} // namespace soundgen
