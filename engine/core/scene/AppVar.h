// Animated variables of game objects: a float moving toward a target, optionally written into the owner.
#pragma once
#include <memory>
#include <string>

class TAppObj;

class TAppVar {
 public:
  int Id = 0;
  std::string Name = "Var";
  float* Pointer = nullptr;  // field of the owner written by UpdatePointer
  float p = 0;               // current value
  float dp = 0;              // target value
  float speedInc = 0.05f;    // rise per frame at 60 frames a second
  float speedDec = 0.05f;    // fall per frame at 60 frames a second
  float ValueOnPrepare = 0;
  float MinVal = 0, MaxVal = 1;
  int isValueSaved = 0;
  int isSwitcher = 0;        // on reaching the target, toggle it between 0 and 1
  int isSwitcherMinus = 0;   // on reaching the target, swap it between 1 and -1
  int isValuedOnPrepare = 0;
  int isValueSinusoided = 0;    // write sin(90 p)
  int isValueCosinusoided = 0;  // write cos(90 p)
  int PointerType = 0;          // 1 alpha, 2 scale x, 3 scale y, 4 rotation of the owner

  std::shared_ptr<TAppVar> Copy() const;
  // Nine fields joined by "|": Id, Name, speedInc, speedDec, isValueSinusoided,
  // isValueCosinusoided, PointerType, ValueOnPrepare, isValuedOnPrepare.
  std::string Save() const;
  // Sets the fields the text holds, in that order, then binds to the owner.
  void Load(const std::string& text, TAppObj* owner);
  void UpdatePointerType(TAppObj* owner);
  int ValueIsEven(float v) const { return p == v && dp == v; }
  float Value() const { return p; }
  float DValue() const { return dp; }
  float ValueSin(float x) const;  // sin(x p), degrees
  float ValueCos(float x) const;
  void SetBoth(float v) { p = dp = v; }
  void SetValue(float v) { p = v; }
  void SetDValue(float v) { dp = v; }
  void SwitchD() { dp = dp == 0 ? 1.0f : 0.0f; }
  void SwitchMinusD();
  void UpdatePointer();
  // Once per frame of the owner: toward the target by the speeds times FrameDelta.
  void Update();
  void SetMyPointer(float* ptr) { Pointer = ptr; }
  void SetIncSpeed(float v) { speedInc = v; }
  void SetDecSpeed(float v) { speedDec = v; }
  void SetBothSpeed(float inc, float dec) { speedInc = inc; speedDec = dec; }
  float GetIncSpeed() const { return speedInc; }
  float GetDecSpeed() const { return speedDec; }
  std::string ToString() const;
};

std::shared_ptr<TAppVar> NewAppVar(const std::string& name, float speedInc, float speedDec);
std::shared_ptr<TAppVar> NewAppVarWithId(int id, const std::string& name, float speedInc, float speedDec);
