/*
 * Enters the widget classes in the class registry under their base classes, with the fields and
 * methods that can be reached by name, and connects the layer's hooks. InstallWidgets does all of
 * this in one call: first the classes, then the hit hooks, then the style loader.
 */
#include "engine/presentation/widgets/Widgets.h"

#include "engine/core/runtime/Engine.h"
#include "engine/presentation/text/TextClass.h"
#include "engine/presentation/widgets/UIAnimImage.h"
#include "engine/presentation/widgets/UIButton.h"

void RegisterWidgetClasses() {
  // Bases registered in this function come before the classes built on them, such as TUIImage
  // before TUIAnimImage; keep to that order when adding a class.
  RegisterClass<TUIObject, TGameObject>()
      .Field("isOver", &TUIObject::isOver)
      .Field("isHolded", &TUIObject::isHolded)
      .Field("isClicked", &TUIObject::isClicked)
      .Field("isActivated", &TUIObject::isActivated)
      .Field("isClickable", &TUIObject::isClickable)
      .Field("isHoverable", &TUIObject::isHoverable)
      .Field("TextLine", &TUIObject::TextLine)
      .Method("Activate", &TUIObject::Activate)
      .Method("Deactivate", &TUIObject::Deactivate);
  RegisterClass<TUIImage, TUIObject>(2)
      .Field("Url", &TUIImage::Url)
      .Field("DrawScaleX", &TUIImage::DrawScaleX)
      .Field("DrawScaleY", &TUIImage::DrawScaleY)
      .Field("Image", &TUIImage::Image)
      .Method("Reload2", &TUIImage::Reload2);
  RegisterClass<TUIAnimImage, TUIImage>(15)
      .Field("CurrFrame", &TUIAnimImage::CurrFrame)
      .Field("isAnimDisabled", &TUIAnimImage::isAnimDisabled)
      .Method("PauseAnim", &TUIAnimImage::PauseAnim);
  RegisterClass<TUIButton, TUIObject>(4);
  // The number equals what TUITextBox::GetType returns, as 6 below does for TUILabel; change both
  // places together.
  RegisterClass<TUITextBox, TUIObject>(5)
      .Field("CurrText", &TUITextBox::CurrText)
      .Field("Align", &TUITextBox::Align)
      .Field("VAlign", &TUITextBox::VAlign);
  RegisterClass<TUILabel, TUIObject>(6)
      .Field("CurrText", &TUILabel::CurrText)
      .Field("PointerName", &TUILabel::PointerName)
      .Field("Align", &TUILabel::Align)
      .Field("VAlign", &TUILabel::VAlign);
  RegisterClass<TUITextButton, TUIButton>(13);
  RegisterClass<TUILightButton, TUIImage>(14)
      .Field("OverSpeed", &TUILightButton::OverSpeed)
      .Field("OverPer", &TUILightButton::OverPer);
}

void InstallWidgets() {
  RegisterWidgetClasses();
  InstallWidgetHooks();
  // Stored, not called: the styles are loaded when the hook is run.
  LoadTextStylesHook = LoadClassesFile;
}
