// One reset of the publisher services' global state, for tests.
#include "publisher/PublisherReset.h"

#include "publisher/Launcher.h"
#include "publisher/Newsletter.h"

void ResetPublisherForTests() {
  ResetLauncherForTests();
  ResetNewsletterForTests();
}
