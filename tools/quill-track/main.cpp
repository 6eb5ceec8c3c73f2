// quill-track: inspects, verifies, dumps and encodes drawing and guessing tracks, for support,
// moderation and host developers. Every input gets an answer: exit 0, 1 (an invalid track) or
// 2 (a usage or I/O error).

#include "RenderCommand.h"
#include "TrackReport.h"
#include "TrackScript.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMZlibUtil.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kOk = 0;
constexpr int kInvalid = 1;
constexpr int kUsage = 2;
// No track file is anywhere near this; larger files are refused before they are read.
constexpr std::size_t kMaxFileSize = 64u * 1024u * 1024u;

const char* const kHelp =
    "usage: quill-track COMMAND [OPTIONS] FILE...\n"
    "\n"
    "Inspects drawing and guessing tracks (gzip or plain; told apart by the meta's version).\n"
    "\n"
    "commands:\n"
    "  info [--json] FILE       version, canvas size, word, word id, locale, category, commands\n"
    "                           by type, duration, stream bytes and whether the checksum holds\n"
    "  verify FILE...           checks every track; the reason for each invalid one goes to\n"
    "                           standard error\n"
    "  dump FILE                one line per command with its moment: t=1234ms Pen Down 10 20\n"
    "  encode SCRIPT -o FILE    records a drawing from a text script (see encode --help)\n"
    "  render FILE -o PNG       draws the track as the guesser sees it (see render --help)\n"
    "\n"
    "Run quill-track COMMAND --help for each command's options.\n"
    "\n"
    "exit status: 0 every track valid (or the command done), 1 an invalid track,\n"
    "             2 a usage or I/O error\n";

const char* const kInfoHelp =
    "usage: quill-track info [--json] FILE\n"
    "\n"
    "Prints what the track holds and whether it is valid. --json prints one JSON object with the\n"
    "keys kind, gzip, valid, reason, version, width, height, word, wordId, locale, category,\n"
    "commands (an object of counts by command name), durationMs, streamBytes and checksum.\n"
    "\n"
    "exit status: 0 valid, 1 invalid, 2 usage or I/O error\n";

const char* const kVerifyHelp =
    "usage: quill-track verify FILE...\n"
    "\n"
    "Checks each track as a receiving device does (format, version, checksum, every command to\n"
    "the end) and prints \"FILE: ok\" for each valid one; \"FILE: REASON\" goes to standard error\n"
    "for each invalid one.\n"
    "\n"
    "exit status: 0 every track valid, 1 any track invalid, 2 usage or I/O error\n";

const char* const kDumpHelp =
    "usage: quill-track dump FILE\n"
    "\n"
    "Prints one line per command with the track time at which it plays, for example\n"
    "t=1234ms Pen Down 10 20. Playback stops where a reader stops.\n"
    "\n"
    "exit status: 0 valid, 1 invalid (the lines read before the fault are printed), 2 usage or I/O error\n";

const char* const kEncodeHelp =
    "usage: quill-track encode [--plain] SCRIPT -o FILE\n"
    "\n"
    "Records a drawing track from a text script through the game's own recorder and writes it as\n"
    "the gzip track a device submits (--plain: uncompressed). SCRIPT may be - for standard input.\n"
    "One command a line; # starts a comment:\n"
    "  set size W H       canvas size           tool ID        drawing tool\n"
    "  size N             brush size (128)      color 0xRRGGBB brush colour\n"
    "  visual id NAME     the tool's look       down X Y       a stroke starts\n"
    "  move X Y           the pen moves         up             the stroke ends\n"
    "  wait MS            time passes           eraser, pen    eraser or pen active\n"
    "  trash              drawing thrown away   clear 0xRRGGBB canvas cleared\n"
    "  meta KEY VALUE     a header key: a number, or else the rest of the line as text\n"
    "\n"
    "exit status: 0 written, 2 a script line that cannot be read, or an I/O error\n";

// The tool runs without a host: runtime settings have no value, so ink limits take their default.
class NoHost : public CSMBridgeGameToApp {
public:
    int getRuntimeModelIntForKey(const std::string&) override { return 0; }
};

bool wantsHelp(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            return true;
        }
    }
    return false;
}

bool readFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        std::cerr << path << ": cannot open\n";
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::size_t>(size) > kMaxFileSize) {
        std::cerr << path << ": not a readable file of at most " << kMaxFileSize << " bytes\n";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        std::cerr << path << ": read error\n";
        return false;
    }
    return true;
}

std::string number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

void printInfo(const TrackReport& report)
{
    std::cout << "kind:         " << TrackReport::kindName(report.kind) << (report.gzip ? " (gzip)" : " (plain)") << "\n"
              << "valid:        " << (report.valid ? "yes" : "no: " + report.reason) << "\n"
              << "version:      " << number(report.version) << "\n";
    if (report.kind != TrackReport::Kind::Guessing) {
        std::cout << "canvas:       " << number(report.width) << " x " << number(report.height) << "\n";
    }
    std::cout << "word:         " << report.word << "\n"
              << "word id:      " << number(report.wordId) << "\n";
    if (report.kind != TrackReport::Kind::Guessing) {
        std::cout << "locale:       " << report.locale << "\n"
                  << "category:     " << report.category << "\n";
    }
    std::cout << "duration:     " << number(report.durationMs) << " ms\n"
              << "stream bytes: " << report.streamBytes << "\n"
              << "checksum:     " << TrackReport::checksumName(report.checksum) << "\n"
              << "commands:\n";
    for (const auto& entry : report.commandsByType) {
        std::cout << "  " << entry.first << ": " << entry.second << "\n";
    }
}

void printInfoJson(const TrackReport& report)
{
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> json(text);
    const auto string = [&json](const char* key, const std::string& value) {
        json.Key(key);
        json.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    };
    json.StartObject();
    string("kind", TrackReport::kindName(report.kind));
    json.Key("gzip");
    json.Bool(report.gzip);
    json.Key("valid");
    json.Bool(report.valid);
    string("reason", report.reason);
    json.Key("version");
    json.Double(report.version);
    json.Key("width");
    json.Double(report.width);
    json.Key("height");
    json.Double(report.height);
    string("word", report.word);
    json.Key("wordId");
    json.Double(report.wordId);
    string("locale", report.locale);
    string("category", report.category);
    json.Key("commands");
    json.StartObject();
    for (const auto& entry : report.commandsByType) {
        json.Key(entry.first.c_str());
        json.Int(entry.second);
    }
    json.EndObject();
    json.Key("durationMs");
    json.Double(report.durationMs);
    json.Key("streamBytes");
    json.Uint64(report.streamBytes);
    string("checksum", TrackReport::checksumName(report.checksum));
    json.EndObject();
    std::cout << text.GetString() << "\n";
}

int info(const std::vector<std::string>& args)
{
    bool asJson = false;
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (arg == "--json") {
            asJson = true;
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "info: unknown option " << arg << "\n" << kInfoHelp;
            return kUsage;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 1) {
        std::cerr << kInfoHelp;
        return kUsage;
    }
    std::vector<unsigned char> bytes;
    if (!readFile(files[0], bytes)) {
        return kUsage;
    }
    const TrackReport report = TrackReport::of(bytes);
    if (asJson) {
        printInfoJson(report);
    } else {
        printInfo(report);
    }
    return report.valid ? kOk : kInvalid;
}

int verify(const std::vector<std::string>& files)
{
    if (files.empty()) {
        std::cerr << kVerifyHelp;
        return kUsage;
    }
    int status = kOk;
    for (const std::string& file : files) {
        std::vector<unsigned char> bytes;
        if (!readFile(file, bytes)) {
            status = kUsage;
            continue;
        }
        const TrackReport report = TrackReport::of(bytes);
        if (report.valid) {
            std::cout << file << ": ok (" << TrackReport::kindName(report.kind) << ")\n";
        } else {
            std::cerr << file << ": " << report.reason << "\n";
            if (status == kOk) {
                status = kInvalid;
            }
        }
    }
    return status;
}

int dump(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::cerr << kDumpHelp;
        return kUsage;
    }
    std::vector<unsigned char> bytes;
    if (!readFile(args[0], bytes)) {
        return kUsage;
    }
    const TrackReport report = TrackReport::of(bytes);
    for (const TrackReport::Line& line : report.lines) {
        std::cout << "t=" << number(line.timeMs) << "ms " << line.text << "\n";
    }
    if (!report.valid) {
        std::cerr << args[0] << ": " << report.reason << "\n";
    }
    return report.valid ? kOk : kInvalid;
}

int encode(const std::vector<std::string>& args)
{
    std::string script;
    std::string output;
    bool plain = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size()) {
            output = args[++i];
        } else if (args[i] == "--plain") {
            plain = true;
        } else if (script.empty() && (args[i] == "-" || args[i][0] != '-')) {
            script = args[i];
        } else {
            std::cerr << kEncodeHelp;
            return kUsage;
        }
    }
    if (script.empty() || output.empty()) {
        std::cerr << kEncodeHelp;
        return kUsage;
    }
    std::ifstream file;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << script << ": cannot open\n";
            return kUsage;
        }
    }
    std::vector<unsigned char> track;
    std::string error;
    if (!TrackScript::encode(script == "-" ? std::cin : file, track, error)) {
        std::cerr << script << ": " << error << "\n";
        return kUsage;
    }
    if (plain) {
        std::vector<unsigned char> inflated;
        if (!CSMZlibUtil::inflateData(track.data(), track.size(), inflated)) {
            std::cerr << "cannot inflate the recorded track\n";
            return kUsage;
        }
        track.swap(inflated);
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(track.data()), static_cast<std::streamsize>(track.size()));
    if (!out.flush()) {
        std::cerr << output << ": cannot write\n";
        return kUsage;
    }
    return kOk;
}

int run(int argc, char** argv)
{
    CSMBridgeGameToApp::setBridge(new NoHost);
    if (argc < 2) {
        std::cerr << kHelp;
        return kUsage;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kHelp;
        return kOk;
    }
    struct Command {
        const char* name;
        const char* help;
        int (*run)(const std::vector<std::string>&);
    };
    const Command commands[] = {
        {"info", kInfoHelp, info}, {"verify", kVerifyHelp, verify}, {"dump", kDumpHelp, dump}, {"encode", kEncodeHelp, encode},
        {"render", kRenderHelp, renderCommand}};
    for (const Command& c : commands) {
        if (command == c.name) {
            if (wantsHelp(args)) {
                std::cout << c.help;
                return kOk;
            }
            return c.run(args);
        }
    }
    std::cerr << "unknown command " << command << "\n" << kHelp;
    return kUsage;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "quill-track: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "quill-track: unexpected error\n";
    }
    return kUsage;
}
