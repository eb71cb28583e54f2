// tablepack: packs readable tables (CSV or JSON, see game/data/TablePacker.h)
// into the client's data: bundle 0 with every table enciphered and the hash
// manifest, written as the built-in copy below a client data root, and the
// same files loose in <out>/packed for inspection.
//
// With --strings, each <name>.txt of that folder (one text per line, UTF-8)
// becomes the string table Resources/Texts/<name>.bytes; with --resources,
// that folder's files are copied below Resources/ as they are; with --maps,
// each <name>.xml of that folder goes into the map bundle (4) as the text
// asset <name>.
//
//   tablepack --content content/tables --out build/ci/content [--version N] [--stamp FILE]
//             [--strings content/strings] [--resources content/Resources] [--maps content/maps]

#include <algorithm>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/battle/units/MapLoader.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"

namespace {

// Turns folders of source content into files below one data root. The arguments are read first,
// then the tables are packed in memory, and only after that do files get written: the table
// bundle, the loose copies with their manifest, then the optional strings, resources, maps and
// stamp. Output goes through one helper that creates the parent folder, and the first step that
// fails ends the run with a non-zero exit code. Files written before such a failure stay on disk.
constexpr const char* kUsage =
    "usage: tablepack --content DIR --out DATA_ROOT [--version N] [--stamp FILE]\n"
    "                 [--strings DIR] [--resources DIR] [--maps DIR]\n"
    "  Packs every *.csv and *.json table of DIR into resource bundle 0 at\n"
    "  DATA_ROOT/data/bundles/ (the client's built-in copy for --data-dir DATA_ROOT)\n"
    "  and the enciphered tables and their manifest into DATA_ROOT/packed/.\n";

// Creates the parent folder before writing, so callers can pass paths into folders that do not
// exist yet. It reports a failure itself, naming the path, so callers only have to pass the false
// on.
bool Write(const std::string& path, std::string_view bytes) {
  if (!engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()) ||
      !engine::FileIO::WriteAllBytes(path, bytes)) {
    std::fprintf(stderr, "tablepack: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// One text per line; a trailing carriage return is dropped.
bool PackStrings(const std::string& folder, const std::string& outFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  // With the error code overload, a folder that cannot be opened gives an empty loop instead of an
  // exception, so ec has to be looked at afterwards to tell it from a folder without .txt files.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  if (ec) {
    std::fprintf(stderr, "tablepack: cannot read %s\n", folder.c_str());
    return false;
  }
  // Directory iteration has no specified order; sorting keeps the order of work and of the printed
  // lines the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::optional<std::string> text = engine::FileIO::ReadAllText(file.string());
    if (!text) {
      std::fprintf(stderr, "tablepack: cannot read %s\n", file.string().c_str());
      return false;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    // Blank lines are kept as empty texts, so later texts keep their position, while a final
    // newline adds no extra entry. For example "a\r\n\nb\n" gives the three texts "a", "" and "b":
    // start moves 0, 3, 4 and then 6, the size, which ends the loop.
    while (start < text->size()) {
      size_t end = text->find('\n', start);
      // A last line without a newline runs to the end of the text; start then lands one past the
      // size and the loop stops.
      if (end == std::string::npos) end = text->size();
      std::string line = text->substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      start = end + 1;
    }
    const std::string name = file.stem().string();
    if (!Write(engine::PathCombine(outFolder, name + ".bytes"), game::TablePacker::EncodeStringTable(lines))) {
      return false;
    }
    std::printf("tablepack: string table %-12s %4zu texts\n", name.c_str(), lines.size());
  }
  return true;
}

bool CopyResources(const std::string& folder, const std::string& outFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A failing increment sets ec and ends the walk, so the check after the loop is what separates
  // an unreadable folder from a finished one.
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Folders are not copied themselves; they appear when a file inside them is written, so an
    // empty folder leaves nothing in the output.
    if (!it->is_regular_file()) continue;
    const fs::path relative = fs::relative(it->path(), folder);
    const std::optional<std::string> bytes = engine::FileIO::ReadAllBytes(it->path().string());
    if (!bytes || !Write((fs::path(outFolder) / relative).string(), *bytes)) return false;
  }
  if (ec) {
    std::fprintf(stderr, "tablepack: cannot read %s\n", folder.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content;
  std::string out;
  std::string stamp;
  std::string strings;
  std::string resources;
  std::string maps;
  int32_t version = 1;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option given last without its value matches none of the branches below and ends up in the
    // unexpected argument error.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--content" && hasValue) {
      content = args[++i];
    } else if (arg == "--out" && hasValue) {
      out = args[++i];
    } else if (arg == "--strings" && hasValue) {
      strings = args[++i];
    } else if (arg == "--resources" && hasValue) {
      resources = args[++i];
    } else if (arg == "--maps" && hasValue) {
      maps = args[++i];
    } else if (arg == "--stamp" && hasValue) {
      stamp = args[++i];
    } else if (arg == "--version" && hasValue) {
      // The version is parsed straight into the variable, and zero or a negative number is refused
      // like text that is no number. Usage errors exit with 2, failures while packing or writing
      // with 1.
      if (!engine::TryParseInt32(args[++i], version) || version < 1) {
        std::fprintf(stderr, "tablepack: the version must be a whole number from 1\n%s", kUsage);
        return 2;
      }
    } else {
      std::fprintf(stderr, "tablepack: unexpected argument %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (content.empty() || out.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  std::vector<game::PackedTable> tables;
  std::string bundle;
  // Both steps work in memory, so a table that does not pack ends the run before any output file
  // is touched.
  try {
    tables = game::TablePacker::PackFolder(content);
    bundle = game::TablePacker::BuildDataBundle(tables, version);
  } catch (const game::TablePackError& error) {
    std::fprintf(stderr, "tablepack: %s\n", error.what());
    return 1;
  }

  // The bundle goes where the client looks for its built-in copy.
  engine::Application::SetDataRoot(out);
  // Asked for only after the data root is set, since the built-in path lies below it.
  const std::string bundlePath =
      game::AssetBundleManager::GetBuiltInBundlePath(game::ResourceNames::kBundleFileNames[0]);
  if (!Write(bundlePath, bundle)) return 1;

  const std::string packed = engine::PathCombine(engine::Application::dataRoot(), "packed");
  for (const game::PackedTable& table : tables) {
    if (!Write(engine::PathCombine(packed, table.name + ".bytes"), table.bytes)) return 1;
    std::printf("tablepack: %-16s %4d rows x %2d columns, %6zu bytes, hash %lld\n", table.name.c_str(), table.rows,
                table.columns, table.bytes.size(), static_cast<long long>(static_cast<int64_t>(table.hash)));
  }
  if (!Write(engine::PathCombine(packed, std::string(game::ResourceNames::kHashManifest) + ".txt"),
             game::TablePacker::ManifestText(tables))) {
    return 1;
  }
  std::printf("tablepack: %zu tables, version %d -> %s\n", tables.size(), version, bundlePath.c_str());

  const std::string resourceRoot = engine::PathCombine(engine::Application::dataPath(), "Resources");
  // An option left out, or given an empty value, skips its step. Resources are copied after the
  // string tables are written, so a resource file at Texts/<name>.bytes lands on the same path as
  // a generated table and is written last.
  if (!strings.empty() && !PackStrings(strings, engine::PathCombine(resourceRoot, "Texts"))) return 1;
  if (!resources.empty() && !CopyResources(resources, resourceRoot)) return 1;
  if (!maps.empty()) {
    const std::string path = game::AssetBundleManager::GetBuiltInBundlePath(
        game::ResourceNames::kBundleFileNames[static_cast<size_t>(game::MapLoader::kMapBundle)]);
    try {
      // The bundle is built before Write is entered, so a map error writes no map bundle, though
      // the table bundle and loose files are already in place by then.
      if (!Write(path, game::TablePacker::BuildMapBundle(maps))) return 1;
    } catch (const game::TablePackError& error) {
      std::fprintf(stderr, "tablepack: %s\n", error.what());
      return 1;
    }
    std::printf("tablepack: maps -> %s\n", path.c_str());
  }
  // The stamp comes last, so it is written only when every requested step has succeeded; it holds
  // the path of the table bundle.
  if (!stamp.empty() && !Write(stamp, bundlePath + "\n")) return 1;
  return 0;
}
