// Help files are written by hand and may be anything. The reader must refuse what it
// cannot read, and what it accepts must hold together: a topic for the contents and for
// every context, every topic titled.
#include "help/HelpFile.h"

#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = w16::HelpFile::Parse(text);
  if (const auto* error = std::get_if<w16::HelpParseError>(&parsed)) {
    Check(error->line >= 0 && !error->reason.empty());
    return 0;
  }
  const w16::HelpFile& file = std::get<w16::HelpFile>(parsed);
  Check(!file.Topics().empty());
  Check(file.ContentsIndex() < file.Topics().size());
  for (const w16::HelpTopic& topic : file.Topics()) {
    Check(!topic.title.empty());
    Check(file.TopicById(topic.id).has_value());
    for (const w16::HelpParagraph& paragraph : topic.paragraphs) Check(!paragraph.text.empty());
  }
  for (uint32_t context : {0u, 1u, 2u, 3u, 4294967295u}) {
    if (const auto topic = file.TopicForContext(context)) Check(*topic < file.Topics().size());
  }
  return 0;
}
