#include "CppEmitter.h"

#include <cstdio>
#include <sstream>

#include "DialogTemplateWriter.h"

namespace rc {

namespace {

constexpr std::size_t kBytesPerLine = 16;

const char* TypeName(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::kBitmap:
      return "kBitmap";
    case ResourceKind::kIcon:
      return "kIcon";
    case ResourceKind::kCursor:
      return "kCursor";
    case ResourceKind::kDialog:
      return "kDialog";
  }
  return "";
}

// A C++ string literal of text, one source line per line of text.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c == '\n') {
      out += "\\n\"";
      if (i + 1 < text.size())
        out += "\n    \"";
      else
        return out;
    } else if (c < 0x20 || c >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", c);  // octal: ends after 3 digits
      out += escaped;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

std::string NameArgument(const NameOrOrdinal& name) {
  if (name.isOrdinal) return "MAKEINTRESOURCE(" + std::to_string(name.ordinal) + ")";
  return Literal(name.text);
}

std::string ByteArray(const std::vector<uint8_t>& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X,", bytes[i]);
    out += i % kBytesPerLine == 0 ? "\n    " : " ";
    out += hex;
  }
  return out;
}

}  // namespace

std::string CppEmitter::Emit(const ResourceScript& script, const Options& options) {
  const std::string registerCall =
      options.system ? "w16::RegisterSystemResource" : "w16::RegisterResource";
  std::ostringstream data;
  std::ostringstream registrations;
  for (std::size_t i = 0; i < script.resources.size(); ++i) {
    const Resource& resource = script.resources[i];
    const std::string symbol = "kResource" + std::to_string(i);
    registrations << "  " << registerCall << "(w16::ResourceType::" << TypeName(resource.kind)
                  << ", " << NameArgument(resource.name) << ", " << symbol;
    if (resource.kind == ResourceKind::kDialog) {
      const std::vector<uint8_t> bytes = DialogTemplateWriter::Write(resource.dialog);
      data << "const BYTE " << symbol << "[] = {" << ByteArray(bytes) << "\n};\n\n";
      registrations << ", sizeof " << symbol;
    } else {
      data << "const char " << symbol << "[] =\n    " << Literal(resource.xpmText) << ";\n\n";
    }
    registrations << ");\n";
  }
  // "a::b::Register" is Register in namespace a::b.
  const std::size_t split = options.function.rfind("::");
  const std::string space = split == std::string::npos ? "" : options.function.substr(0, split);
  const std::string function =
      split == std::string::npos ? options.function : options.function.substr(split + 2);
  std::ostringstream out;
  out << "// The resources of " << options.scriptName
      << ", made by the resource compiler; do not edit.\n"
      << "#include <w16/windows.h>\n";
  if (options.system) out << "\n#include \"gdi/ResourceRegistry.h\"\n";
  out << "\nnamespace {\n\n" << data.str() << "}  // namespace\n\n";
  if (!space.empty()) out << "namespace " << space << " {\n\n";
  out << "void " << function << "() {\n" << registrations.str() << "}\n";
  if (!space.empty()) out << "\n}  // namespace " << space << "\n";
  return out.str();
}

}  // namespace rc
