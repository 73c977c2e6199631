// Start-up of the widget layer: its classes in the class registry, the screens' hit hooks,
// and the text styles loaded at the engine's style step.
#pragma once

// TUIObject, TUIImage, TUIAnimImage, TUITextBox, TUILabel, TUIButton, TUITextButton, TUILightButton.
void RegisterWidgetClasses();
// RegisterWidgetClasses, InstallWidgetHooks and the style-table loader of StartEngine.
void InstallWidgets();
