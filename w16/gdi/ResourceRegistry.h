// The program's resources and the platform's own (stock images, the common dialogs'
// templates), registered by name, and the images they hold. The two owners' names never
// meet: LoadIcon(NULL, ...) finds only the platform's, a program instance only its own.
#pragma once

#include <w16/resource.h>

#include <optional>
#include <span>

#include "gdi/Xpm.h"

namespace w16 {

enum class ResourceOwner { kProgram, kSystem };

// A resource of the platform's own, as RegisterResource makes one of the program's.
void RegisterSystemResource(ResourceType type, LPCSTR name, const char* xpm);
void RegisterSystemResource(ResourceType type, LPCSTR name, const BYTE* data, std::size_t size);

// The parsed image of a registered resource; nullopt when there is none of that name or
// its XPM is malformed.
std::optional<XpmImage> FindResourceImage(ResourceType type, LPCSTR name,
                                          ResourceOwner owner = ResourceOwner::kProgram);

// The bytes of a registered binary resource; nullopt when there is none of that name.
std::optional<std::span<const BYTE>> FindResourceData(
    ResourceType type, LPCSTR name, ResourceOwner owner = ResourceOwner::kProgram);

// The shared icon or cursor already made from a resource, 0 if none yet; and storing it.
HICON SharedIconOf(ResourceType type, LPCSTR name);
void SetSharedIcon(ResourceType type, LPCSTR name, HICON icon);

}  // namespace w16
