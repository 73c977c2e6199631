// The award toast of the play screen and the summary: the award's name and description come in
// (clip 0 of its animator over 1 s), stay until 3 s after the award was given, then leave (clip 1
// over 2 s) and the toast disables itself.
#pragma once
#include <memory>
#include <string>

#include "engine/core/assets/Images.h"
#include "engine/core/scene/GameObject.h"

class TAward;
class TUILabel;
class TUITextBox;

class TGiveAwardObject : public TGameObject {
  APP_CLASS(TGiveAwardObject)

 public:
  std::shared_ptr<TUILabel> Title;       // child "Title"
  std::shared_ptr<TUITextBox> SubTitle;  // child "Subtitle"
  int WaitTime = 0;                      // application clock at which the toast leaves; 0 = not waiting
  int State = 0;                         // 1 while it leaves
  std::string IconUrl;                   // the medal shown on the child "Icon"
  TAppImagePtr IconImage;

  int GetType() const override { return 1048; }
  std::string GetClassString() const { return "TGiveAwardObject"; }
  std::shared_ptr<TGameObject> Instantiate() override;
  void OnStart() override;
  void OnDraw() override;
  void OnPrepare() override;
  // Enables the toast with the award's texts and plays the entrance.
  void ShowAward(const TAward& award);
};
using TGiveAwardObjectPtr = std::shared_ptr<TGiveAwardObject>;

void RegisterAwardToastClass();
