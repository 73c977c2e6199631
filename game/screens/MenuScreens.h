// The menus' classes with the class registry, their named variables, and one reset for tests.
#pragma once

void RegisterMenuClasses();
void ResetMenusForTests();
