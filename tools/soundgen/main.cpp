// soundgen: synthesises the sound effects and music loops of a recipe file into 16-bit WAV files.
// Usage: soundgen RECIPES OUTDIR  (writes OUTDIR/<name>.wav for every "sound" and "music" recipe)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace sg = soundgen;

namespace {

// Turns a text file of recipes into WAV files. main reads the lines into Recipe records, an
// unindented line opening a recipe and the indented ones after it becoming its events, and then
// renders them in file order. Render fills a buffer from the events of a sound, or from a small
// composition that RenderMusic derives from the header options, and then applies reverb, scaling
// to the wanted peak, edge fades and the write, in that order. Each recipe has its own random
// generator, so its draws do not disturb those of another recipe. A failed recipe is reported and
// the rest still run.
struct Recipe {
  std::string kind;  // "sound" or "music"
  std::string name;  // output path without extension
  int line = 0;
  std::vector<std::string> header;              // words after the name
  std::vector<std::vector<std::string>> events; // indented lines
};

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  std::string x;
  while (in >> x) {
    // Only a word that begins with # starts a comment, so a note such as C#5 stays whole.
    if (x[0] == '#') break;
    w.push_back(x);
  }
  return w;
}

// A finite number written out in full ("nan", "inf" and trailing text read as the default).
double ParseNum(const std::string& text, double def) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  return end && end != text.c_str() && *end == 0 && std::isfinite(v) ? v : def;
}

// Event fields are positional and trailing ones may be left out. To skip one in the middle, a word
// that is no number, such as "-", also gives the default.
double Num(const std::vector<std::string>& w, size_t i, double def) { return i < w.size() ? ParseNum(w[i], def) : def; }

// A missing note gives 0, the same value as an unreadable name.
double Pitch(const std::vector<std::string>& w, size_t i) { return i < w.size() ? sg::NoteFrequency(w[i]) : 0.0; }

// Reads key=value words from index `from` on. A bare word counts as "1", so "loop" equals
// "loop=1"; when a key is repeated the last one wins.
std::map<std::string, std::string> Options(const std::vector<std::string>& words, size_t from) {
  std::map<std::string, std::string> o;
  for (size_t i = from; i < words.size(); ++i) {
    const auto eq = words[i].find('=');
    if (eq == std::string::npos) o[words[i]] = "1";
    else o[words[i].substr(0, eq)] = words[i].substr(eq + 1);
  }
  return o;
}

// Only a missing key gives the default. Unlike ParseNum, trailing text is tolerated here: "72bpm"
// reads as 72.
double Opt(const std::map<std::string, std::string>& o, const std::string& k, double def) {
  auto it = o.find(k);
  if (it == o.end()) return def;
  // Unreadable text reads as 0, as do "nan" and "inf", so that the range checks refuse them.
  const double v = std::atof(it->second.c_str());
  return std::isfinite(v) ? v : 0;
}
// Clamps before the cast, because converting a double outside the range of int is undefined.
// Fractions are cut off: 4.9 becomes 4.
int OptInt(const std::map<std::string, std::string>& o, const std::string& k, double def) {
  return static_cast<int>(std::clamp(Opt(o, k, def), -1e9, 1e9));
}
std::string OptS(const std::map<std::string, std::string>& o, const std::string& k, const std::string& def) {
  auto it = o.find(k);
  return it == o.end() ? def : it->second;
}

// The result is always false, so that callers can report and leave with one return statement.
bool Fail(const Recipe& r, const std::string& what) {
  std::fprintf(stderr, "soundgen: line %d (%s): %s\n", r.line, r.name.c_str(), what.c_str());
  return false;
}

// One event line of a sound recipe into the buffer.
bool RenderEvent(const Recipe& r, const std::vector<std::string>& e, sg::Buffer& b, sg::Random& rnd) {
  // e[0] exists because main skips lines without words.
  const std::string& v = e[0];
  const double t = Num(e, 1, 0);
  // The first number of a reverb line is its mix and not a time, hence the exception.
  if (t < 0 && v != "reverb") return Fail(r, "an event may not start before its sound");
  if (v == "bell") sg::Bell(b, t, Pitch(e, 2), Num(e, 3, 0.3), Num(e, 4, 1.0), Num(e, 5, 0));
  else if (v == "marimba") sg::Marimba(b, t, Pitch(e, 2), Num(e, 3, 0.3), Num(e, 4, 0.6), Num(e, 5, 0));
  else if (v == "pluck") sg::Pluck(b, t, Pitch(e, 2), Num(e, 3, 0.3), Num(e, 4, 1.0), Num(e, 5, 0), rnd);
  else if (v == "soft") sg::Soft(b, t, Pitch(e, 2), Num(e, 3, 0.3), Num(e, 4, 0.2), Num(e, 5, 0));
  else if (v == "glide") sg::Glide(b, t, Pitch(e, 2), Pitch(e, 3), Num(e, 4, 0.3), Num(e, 5, 0.2), Num(e, 6, 0));
  else if (v == "pad") sg::Pad(b, t, Pitch(e, 2), Num(e, 3, 0.2), Num(e, 4, 1.0), Num(e, 5, 0.3), Num(e, 6, 0.5), Num(e, 7, 0));
  else if (v == "bass") sg::Bass(b, t, Pitch(e, 2), Num(e, 3, 0.3), Num(e, 4, 1.0));
  else if (v == "thud") sg::Thud(b, t, Pitch(e, 2), Num(e, 3, 0.4), Num(e, 4, 0.3), rnd);
  else if (v == "click") sg::Click(b, t, Num(e, 2, 0.3), Num(e, 3, 3000), rnd);
  else if (v == "noise") sg::Noise(b, t, Num(e, 2, 0.2), Num(e, 3, 0.2), Num(e, 4, 500), Num(e, 5, 2000), rnd);
  else if (v == "buzz") sg::Buzz(b, t, Pitch(e, 2), Num(e, 3, 0.2), Num(e, 4, 0.3));
  else if (v == "reverb") return true;  // applied after all events
  else return Fail(r, "unknown event '" + v + "'");
  return true;
}

// ---- music ----

constexpr double kMaxMusicSeconds = 600;

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Division by 7 rounded down. Plain division rounds towards zero and would put degree -1 in octave
// 0 with index -1, outside the scale tables; here -1 and -7 give -1, and -8 gives -2.
int Floor7(int d) { return d >= 0 ? d / 7 : -((-d + 6) / 7); }

// Lets chords and melody be computed in whole scale steps and still land on notes of the key.
struct Key {
  int root = 60;  // MIDI number of the key note
  bool minor = false;
  // MIDI number of scale degree d (0 = key note; 7 = an octave up).
  int Degree(int d) const {
    // For C major, d = -1 gives o = -1 and i = 6, so 60 - 12 + 11 = 59, the B below the key note.
    const int o = Floor7(d);
    const int i = d - o * 7;
    return root + 12 * o + (minor ? kMinor[i] : kMajor[i]);
  }
};

// Returns 0..6, or -1 for an unknown name. Case is ignored, so "vi" equals "VI": whether a chord
// sounds major or minor follows from the scale alone. "V7" gives 4 with *seventh set.
int ChordDegree(std::string c, bool* seventh) {
  *seventh = !c.empty() && c.back() == '7';
  if (*seventh) c.pop_back();
  for (auto& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  static const char* kNames[7] = {"I", "II", "III", "IV", "V", "VI", "VII"};
  for (int i = 0; i < 7; ++i)
    if (c == kNames[i]) return i;
  return -1;
}

// Stretches the written note length to suit the voice, with a minimum so that short notes still
// ring. At tempo 72 an arpeggio step lasts 0.417 s, and a pluck gets 0.9 s instead of 0.833. An
// unknown voice name plays as a bell.
void Instrument(const std::string& voice, sg::Buffer& b, double t, double f, double amp, double len, double pan,
                sg::Random& rnd) {
  if (voice == "pluck") sg::Pluck(b, t, f, amp, std::max(0.9, len * 2.0), pan, rnd);
  else if (voice == "marimba") sg::Marimba(b, t, f, amp, std::max(0.5, len * 1.2), pan);
  else if (voice == "soft") sg::Soft(b, t, f, amp, std::max(0.15, len * 0.95), pan);
  else sg::Bell(b, t, f, amp, std::max(0.9, len * 1.8), pan);
}

bool RenderMusic(const Recipe& r, std::unique_ptr<sg::Buffer>& out) {
  const auto o = Options(r.header, 0);
  const double tempo = Opt(o, "tempo", 72);
  const int meter = OptInt(o, "meter", 4);
  const int bars = OptInt(o, "bars", 2);
  const int repeats = OptInt(o, "repeats", 2);
  const double keyHz = sg::NoteFrequency(OptS(o, "key", "C4"));
  if (tempo < 30 || tempo > 240 || meter < 2 || meter > 6 || bars < 1 || repeats < 1 || keyHz <= 0)
    return Fail(r, "bad tempo, meter, bars, repeats or key");
  Key key;
  // MIDI note 69 is A4 at 440 Hz, with 12 notes to the octave. C4 lies 9 semitones lower and gives
  // 60; a frequency between two notes is rounded to the nearer one.
  key.root = static_cast<int>(std::lround(69 + 12 * std::log2(keyHz / 440.0)));
  key.minor = OptS(o, "mode", "major") == "minor";
  std::vector<int> chords;
  std::vector<bool> sevenths;
  {
    std::string list = OptS(o, "chords", "I,IV,V,I");
    std::stringstream ss(list);
    std::string c;
    while (std::getline(ss, c, ',')) {
      bool seventh = false;
      const int d = ChordDegree(c, &seventh);
      if (d < 0) return Fail(r, "unknown chord '" + c + "'");
      chords.push_back(d);
      sevenths.push_back(seventh);
    }
  }
  // With the defaults a beat is 0.833 s, a chord 2 * 4 beats or 6.67 s, the four-chord cycle 26.7
  // s and the two repeats 53.3 s.
  const double beat = 60.0 / tempo;
  const double chordLen = bars * meter * beat;
  const double cycle = chords.size() * chordLen;
  const double length = cycle * repeats;
  if (length > kMaxMusicSeconds) return Fail(r, "a music may last at most 600 seconds");
  const bool looped = Opt(o, "loop", 1) != 0;
  // A loop must be exactly as long as its bars, and its tails wrap to the start. A one-shot gets 4
  // extra seconds for the last notes to ring out.
  out = std::make_unique<sg::Buffer>(length + (looped ? 0.0 : 4.0), looped);
  sg::Buffer& b = *out;
  // Arpeggio and melody share this generator, so adding, removing or reordering a draw changes
  // everything drawn after it.
  sg::Random rnd(static_cast<uint32_t>(OptInt(o, "seed", 1)));
  const std::string lead = OptS(o, "lead", "bell");
  const std::string arp = OptS(o, "arp", "pluck");
  const double leadAmp = Opt(o, "leadamp", 0.16);
  const double arpAmp = Opt(o, "arpamp", 0.06);
  const double padAmp = Opt(o, "padamp", 0.07);
  const double bassAmp = Opt(o, "bassamp", 0.14);
  const double rest = Opt(o, "rest", 0.2);
  auto hz = [](int midi) { return sg::MidiFrequency(midi); };

  // Harmony: pad, bass and arpeggio, chord by chord.
  for (int rep = 0; rep < repeats; ++rep) {
    for (size_t c = 0; c < chords.size(); ++c) {
      const double t0 = rep * cycle + c * chordLen;
      const int d = chords[c];
      // Chords are stacked thirds, every second scale degree, one octave down. V in C major has d
      // = 4 and gives 55, 59, 62; the fourth tone, 65, sounds only for a seventh chord.
      const int pad[4] = {key.Degree(d) - 12, key.Degree(d + 2) - 12, key.Degree(d + 4) - 12, key.Degree(d + 6) - 12};
      const int nPad = sevenths[c] ? 4 : 3;
      for (int i = 0; i < nPad; ++i)
        sg::Pad(b, t0, hz(pad[i]), padAmp, chordLen, 0.9, 1.4, -0.3 + 0.3 * i);
      for (int bar = 0; bar < bars; ++bar) {
        const double tb = t0 + bar * meter * beat;
        sg::Bass(b, tb, hz(key.Degree(d) - 24), bassAmp, meter * beat * 1.2);
        // This also skips the arpeggio's draws, so arpamp=0 leads to a different melody from the
        // same seed.
        if (arpAmp <= 0) continue;
        static const int kPattern4[8] = {0, 1, 2, 3, 2, 1, 2, 1};
        static const int kPattern3[6] = {0, 1, 2, 3, 2, 1};
        const int steps = meter * 2;
        for (int s = 0; s < steps; ++s) {
          const int idx = meter == 3 ? kPattern3[s % 6] : kPattern4[s % 8];
          // Indices 0 to 2 are root, third and fifth. Index 3 is the root an octave up, since d +
          // 6 would be the seventh.
          const int tone = idx == 3 ? key.Degree(d) + 12 : key.Degree(d + 2 * idx);
          // Shifts each step by up to 4 ms either way.
          const double jitter = (rnd.Uniform() - 0.5) * 0.008;
          const double accent = s == 0 ? 1.0 : 0.75 + 0.15 * rnd.Uniform();
          Instrument(arp, b, tb + s * beat * 0.5 + jitter, hz(tone), arpAmp * accent, beat * 0.5,
                     (s % 2 ? 0.35 : -0.35), rnd);
        }
      }
    }
  }

  // Melody on the pentatonic scale, phrase by phrase (two bars each); the second pass of the
  // progression repeats the first one's phrases with small changes.
  static const int kPentaMajor[5] = {0, 1, 2, 4, 5};
  // These are scale degrees and not semitones; Key::Degree converts them later. Major leaves out
  // the fourth and seventh, minor the second and sixth.
  static const int kPentaMinor[5] = {0, 2, 3, 4, 6};
  const int* penta = key.minor ? kPentaMinor : kPentaMajor;
  // Rounds down like Floor7, with five notes to the octave. Index 7 in major is penta[2] + 7 = 9.
  auto pentaDegree = [&](int i) { const int o5 = i >= 0 ? i / 5 : -((-i + 4) / 5); return penta[i - o5 * 5] + 7 * o5; };
  // Lengths in beats. Each pattern here adds up to 8, two bars of four, and each one in the next
  // table to 6, two bars of three. Keep these sums, or phrases in those meters overlap or leave
  // gaps.
  const std::vector<std::vector<double>> rhythms4 = {{2, 1, 1, 4}, {1, 1, 2, 2, 2}, {1.5, 0.5, 2, 4}, {3, 1, 4},
                                                     {1, 1, 1, 1, 4}, {2, 2, 1, 3}};
  const std::vector<std::vector<double>> rhythms3 = {{2, 1, 3}, {1, 1, 1, 3}, {3, 1, 2}, {1.5, 0.5, 1, 3}};
  const auto& rhythms = meter == 3 ? rhythms3 : rhythms4;
  const double phraseLen = 2 * meter * beat;
  const int phrases = static_cast<int>(std::lround(cycle / phraseLen));
  struct Note { double t, len; int degree; double amp; };
  std::vector<Note> firstPass;
  int idx = 7;  // pentatonic index: a comfortable middle
  for (int p = 0; p < phrases; ++p) {
    const double tp = p * phraseLen;
    // Only every fourth phrase may be silent, with a 40% chance at the default rest of 0.2.
    const bool silent = p % 4 == 3 && rnd.Uniform() < rest * 2;
    const auto& rh = rhythms[static_cast<size_t>(rnd.Int(0, static_cast<int>(rhythms.size()) - 1))];
    double t = tp;
    for (size_t n = 0; n < rh.size(); ++n) {
      const double len = rh[n] * beat;
      const bool last = n + 1 == rh.size();
      // The closing note of a phrase is never dropped; the others are left out with a chance of
      // rest / 2.
      if (!silent && (last || rnd.Uniform() > rest * 0.5)) {
        static const int kSteps[7] = {-2, -1, -1, 0, 1, 1, 2};
        // A random walk that favours small steps; the clamp keeps it from drifting out of the
        // middle register.
        idx = std::clamp(idx + kSteps[rnd.Int(0, 6)], 4, 11);
        int degree = pentaDegree(idx);
        if (last) {
          // End the phrase on a tone of the chord that sounds then.
          const size_t c = static_cast<size_t>(t / chordLen) % chords.size();
          int best = degree, bestDist = 99;
          for (int k = 0; k < 3; ++k)
            for (int oct = 0; oct <= 2; ++oct) {
              const int cand = chords[c] + 2 * k + 7 * oct;
              const int dist = std::abs(cand - degree);
              if (dist < bestDist) bestDist = dist, best = cand;
            }
          // idx keeps its value, so the next phrase walks on from the pentatonic note and not from
          // this chord tone.
          degree = best;
        }
        firstPass.push_back({t, len, degree, leadAmp * (0.85 + 0.3 * rnd.Uniform())});
      }
      t += len;
    }
  }
  for (int rep = 0; rep < repeats; ++rep) {
    for (const Note& n : firstPass) {
      int degree = n.degree;
      // Odd passes move about a quarter of the notes by one scale step. The change is made on a
      // copy, so later passes start from the original phrase.
      if (rep % 2 == 1 && rnd.Uniform() < 0.25) degree += rnd.Uniform() < 0.5 ? 1 : -1;
      const double jitter = (rnd.Uniform() - 0.5) * 0.01;
      Instrument(lead, b, rep * cycle + n.t + jitter, hz(key.Degree(degree)), n.amp, n.len,
                 0.15 * std::sin(n.t), rnd);
    }
  }
  return true;
}

bool Render(const Recipe& r, const std::string& outDir) {
  std::unique_ptr<sg::Buffer> buffer;
  double peak = 0.5;
  double reverb = 0.0, room = 0.5;
  if (r.kind == "sound") {
    const double seconds = Num(r.header, 0, 0);
    if (seconds <= 0 || seconds > 30) return Fail(r, "a sound needs a length of 0-30 seconds");
    const auto o = Options(r.header, 1);
    peak = Opt(o, "peak", 0.5);
    buffer = std::make_unique<sg::Buffer>(seconds, Opt(o, "loop", 0) != 0);
    // The seed depends on the line number, so moving a recipe within the file changes its random
    // details.
    sg::Random rnd(static_cast<uint32_t>(r.line * 7919 + 17));
    for (const auto& e : r.events) {
      // Only remembers the values, as the reverb covers the whole sound; the last such line wins.
      if (e[0] == "reverb") {
        reverb = Num(e, 1, 0.3);
        room = Num(e, 2, 0.5);
      }
      if (!RenderEvent(r, e, *buffer, rnd)) return false;
    }
  } else {
    if (!RenderMusic(r, buffer)) return false;
    const auto o = Options(r.header, 0);
    peak = Opt(o, "peak", 0.42);
    reverb = Opt(o, "reverb", 0.35);
    room = Opt(o, "room", 0.6);
  }
  // Must come before the peak is measured, because the reverb changes the level.
  sg::Reverb(*buffer, reverb, room);
  const float p = buffer->Peak();
  // Written as a negated comparison so that NaN fails too. It also keeps the division below away
  // from zero.
  if (!(p > 1e-6f)) return Fail(r, "renders silence");
  buffer->Scale(static_cast<float>(peak / p));
  sg::EdgeFades(*buffer);
  const std::filesystem::path path = std::filesystem::path(outDir) / (r.name + ".wav");
  // A name may contain folders. With ec a failure does not throw; it shows when the file cannot be
  // written.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (!sg::WriteWav(path.string(), *buffer)) return Fail(r, "cannot write " + path.string());
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundgen RECIPES OUTDIR\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "soundgen: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<Recipe> recipes;
  std::string line;
  int n = 0;
  bool ok = true;
  while (std::getline(in, line)) {
    ++n;
    const auto w = Words(line);
    if (w.empty()) continue;
    // line[0] exists, since a line with at least one word is not empty.
    const bool indented = line[0] == ' ' || line[0] == '\t';
    if (!indented) {
      if ((w[0] != "sound" && w[0] != "music") || w.size() < 2) {
        std::fprintf(stderr, "soundgen: line %d: expected 'sound NAME ...' or 'music NAME ...'\n", n);
        ok = false;
        continue;
      }
      Recipe r;
      r.kind = w[0];
      r.name = w[1];
      r.line = n;
      r.header.assign(w.begin() + 2, w.end());
      recipes.push_back(r);
    } else if (recipes.empty()) {
      std::fprintf(stderr, "soundgen: line %d: event before any recipe\n", n);
      ok = false;
    } else {
      recipes.back().events.push_back(w);
    }
  }
  // Render stands to the left of && so that it still runs after an earlier failure.
  for (const auto& r : recipes) ok = Render(r, argv[2]) && ok;
  return ok ? 0 : 1;
}
