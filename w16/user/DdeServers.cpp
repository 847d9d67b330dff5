#include "user/DdeServers.h"

namespace w16 {

namespace {

DdeServerStarter& Starter() {
  static DdeServerStarter starter = nullptr;
  return starter;
}

}  // namespace

void SetDdeServerStarter(DdeServerStarter starter) {
  Starter() = starter;
}

void StartDdeServers() {
  if (Starter()) Starter()();
}

}  // namespace w16
