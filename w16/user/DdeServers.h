// The DDE servers that the platform itself provides are started on demand: a
// WM_DDE_INITIATE broadcast first runs the registered starter, so that a server's window
// exists to answer it and nothing is made for a program that never asks.
#pragma once

namespace w16 {

using DdeServerStarter = void (*)();

// Replaces the starter; nullptr removes it.
void SetDdeServerStarter(DdeServerStarter starter);

// Runs the starter, if there is one.
void StartDdeServers();

}  // namespace w16
