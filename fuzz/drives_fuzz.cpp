// The [Drives] section of W16.INI, as a user may write it: any text sets up a table whose
// drives have absolute roots, and every path it presents is a drive path.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTree.h"
#include "kernel/DriveTable.h"
#include "kernel/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto pieces = fuzz::Pieces(data, size, 2);
  const w16::ProfileFile settings = w16::ProfileFile::Parse(pieces[0]);
  const w16::DriveTable table = w16::DriveTable::Of("/home/u/.config/pelmora", &settings);
  fuzz::Check(table.HasDrive('C'));
  const std::string& path = pieces[1].empty() || pieces[1][0] != '/' ? "/" + pieces[1] : pieces[1];
  if (const auto drivePath = table.Present(path)) {
    fuzz::Check(drivePath->drive >= 'A' && drivePath->drive <= 'Z');
    const std::string dos = w16::DosText(*drivePath);
    fuzz::Check(dos.size() >= 3 && dos[1] == ':' && dos[2] == '\\');
    if (const auto location = table.Locate(*drivePath)) fuzz::Check(location->base[0] == '/');
  }
  for (char drive = 'A'; drive <= 'Z'; ++drive) {
    if (const auto location = table.Locate({drive, {pieces[1]}})) {
      fuzz::Check(table.HasDrive(drive) || drive == 'C');
      fuzz::Check(!location->base.empty() && location->base[0] == '/');
    }
  }
  return 0;
}
