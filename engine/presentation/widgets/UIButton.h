// Buttons: a container whose named children are the pictures and texts of its four states
// (normal, over, pressed, inactive), each layer fading toward its target; a text-only
// variant; and a single image that glows while hovered.
#pragma once
#include <array>

#include "engine/presentation/widgets/UIImage.h"
#include "engine/presentation/widgets/UIText.h"

class TUIButton : public TUIObject {
  APP_CLASS(TUIButton)

 public:
  TUIButton();

  std::array<TUIImagePtr, 4> Image;
  std::array<TUITextBoxPtr, 4> Text;
  int ChangeTime[4][2];     // per layer: ms to fade in, ms to fade out
  int DontHideWhen[4][4];   // [layer][state] = 1: the layer stays shown in that state
  std::array<float, 4> StatePer{1, 0, 0, 0};
  std::array<float, 4> dStatePer{1, 0, 0, 0};

  int GetType() const override { return 4; }
  std::string GetClassString() const override { return "Button"; }
  void DrawType() override {}
  void OnStart() override;
  void OnRemoveChild(TAppObj* child) override;
  void SaveOwn(const TBlockFilePtr& block) override;
  void LoadOwn(const TBlockFilePtr& block) override;
  void CopyOwn(TGameObject& target) const override;
  void SetLine(int n) override;
  void SetText(const std::string& text) override;
  void UpdateUIType() override;

  void InitTimeTable();
  void InitHideTable();
  virtual void InitSubButtonObjects();
  void ResetButton();
  void UpdatePers();
  // 2 held or clicked, 1 over, 0 active, 3 inactive.
  int CurrStateId() const;
  void UpdateStates();
  void UpdateSubSettings();
  void CalculateSubObjectsPositionChange() {}
  int GetLine() const { return TextLine; }
  void SetClass(const TTextClassPtr& style);
  void SetTag(const std::string& tag);
};
using TUIButtonPtr = std::shared_ptr<TUIButton>;

class TUITextButton : public TUIButton {
  APP_CLASS(TUITextButton)

 public:
  TUITextButton();
  int GetType() const override { return 13; }
  std::string GetClassString() const override { return "TextButton"; }
  void InitSubButtonObjects() override;
};

class TUILightButton : public TUIImage {
  APP_CLASS(TUILightButton)

 public:
  TUILightButton();

  float OverSpeed = 0.05f;
  float OverPer = 0;
  float dOverPer = 0;

  int GetType() const override { return 14; }
  std::string GetClassString() const override { return "LightButton"; }
  void DrawType() override;
  void CopyOwn(TGameObject& target) const override;
  void UpdateUIType() override;
  int CurrStateId() const;
};

// Buttons made in code, with a 64 x 64 rectangular collider (not used by the game's screens).
TUIButtonPtr CreateButtonWithTexts();
TUIButtonPtr CreateButtonFourImages();
TUIButtonPtr CreateButtonThreeImages();
TUIButtonPtr CreateButtonTwoImages();
std::shared_ptr<TUITextButton> CreateTextButtonFourTexts();
