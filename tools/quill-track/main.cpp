// quill-track: inspects, verifies, dumps, encodes and renders drawing and guessing tracks, for
// support, moderation and host developers. Every input gets an answer: exit 0, 1 (an invalid
// track) or 2 (a usage or I/O error); the first line on standard error says what went wrong.

#include "ImageEncode.h"
#include "RenderCommand.h"
#include "TrackReport.h"
#include "TrackReportJson.h"
#include "TrackScript.h"

#include "CommandLine.h"
#include "ToolCommand.h"
#include "ToolFile.h"
#include "ToolVersion.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMZlibUtil.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kOk = 0;
constexpr int kInvalid = 1;
// Also the status for unreadable files, scripts that cannot be used, and exceptions that reach
// main().
constexpr int kUsage = 2;
// No track file is anywhere near this; larger files are refused without being read whole.
constexpr std::size_t kMaxFileSize = 64u * 1024u * 1024u;
// 64 MiB, the limit handed to ToolFile::readText for a script.
constexpr std::size_t kMaxScriptSize = 64u * 1024u * 1024u;

// Printed to standard output when asked for, and to standard error when no command was given.
const char* const kHelp =
    "usage: quill-track COMMAND [OPTIONS] FILE...\n"
    "       quill-track --version\n"
    "\n"
    "Inspects drawing and guessing tracks (gzip or plain; told apart by the meta's version).\n"
    "A FILE of - is standard input (or, written, standard output); options take their value\n"
    "as the next argument or after an equals sign (--fps=30).\n"
    "\n"
    "commands:\n"
    "  info [--json] FILE...    version, canvas size, word, word id, locale, category, commands\n"
    "                           by type, duration, stream bytes and whether the checksum holds\n"
    "  verify [--json] FILE...  checks every track; the reason for each invalid one goes to\n"
    "                           standard error\n"
    "  dump [--json] FILE       one line per command with its moment: t=1234ms Pen Down 10 20\n"
    "  encode SCRIPT -o FILE    records a drawing from a text script (see encode --help)\n"
    "  encode --from-image PICTURE.png -o FILE\n"
    "                           makes a drawing of dabs from a small picture\n"
    "  render FILE -o PNG       draws the track as the guesser sees it (see render --help)\n"
    "\n"
    "Run quill-track COMMAND --help for each command's options. --version prints the build's\n"
    "version and fingerprints of the settings every device shares (the track integrity text).\n"
    "\n"
    "exit status: 0 every track valid (or the command done), 1 an invalid track,\n"
    "             2 a usage or I/O error\n";

// Repeats the JSON keys by name, so a key added or renamed in the report's JSON form has to be
// changed here too.
const char* const kInfoHelp =
    "usage: quill-track info [--json] FILE...\n"
    "\n"
    "Prints what each track holds and whether it is valid. --json prints one JSON object a line,\n"
    "one line a file, with the keys file, kind, valid, reason, gzip, version, width, height, word,\n"
    "wordId, locale, category, categoryId, commands (counts by command name), durationMs,\n"
    "streamBytes and checksum. Ids and sizes are integers; a key the track's header lacks is\n"
    "null, and so is the reason of a valid track.\n"
    "\n"
    "exit status: 0 every track valid, 1 any track invalid, 2 usage or I/O error\n";

const char* const kVerifyHelp =
    "usage: quill-track verify [--json] FILE...\n"
    "\n"
    "Checks each track as a receiving device does (format, version, checksum, every command to\n"
    "the end) and prints \"FILE: ok (KIND)\" for each valid one; \"FILE: REASON\" goes to standard\n"
    "error for each invalid one. --json prints one object a line instead: file, kind, valid and\n"
    "reason (null when valid); a file that cannot be read gives file and error.\n"
    "\n"
    "exit status: 0 every track valid, 1 any track invalid, 2 usage or I/O error\n";

// Lists the operand names of the JSON form, which must be kept in step with it by hand.
const char* const kDumpHelp =
    "usage: quill-track dump [--json] FILE\n"
    "\n"
    "Prints one line per command with the track time at which it plays, for example\n"
    "t=1234ms Pen Down 10 20. Playback stops where a reader stops. --json prints one object:\n"
    "file, kind, valid, reason and commands, each with timeMs, command and its operands by name\n"
    "(x, y, size, color, toolId, visualId, width, height; from, to, slot, bombValue, shuffleSeed).\n"
    "\n"
    "exit status: 0 valid, 1 invalid (the commands read before the fault are printed),\n"
    "             2 usage or I/O error\n";

// Several numbers here restate limits enforced elsewhere: the tool ids, sizes, sides and
// coordinates checked by the script recorder, and the 5 pixels of TrackScript::kLineStep. Change
// them together.
const char* const kEncodeHelp =
    "usage: quill-track encode [--plain] [--unchecked] SCRIPT -o FILE\n"
    "       quill-track encode [--plain] [--seed N] --from-image PICTURE.png -o FILE\n"
    "\n"
    "Records a drawing track from a text script through the game's own recorder and writes it as\n"
    "the gzip track a device submits (--plain: uncompressed). SCRIPT and FILE may be - for\n"
    "standard input and output. One command a line; # starts a comment:\n"
    "  set size W H       canvas size, 1 to 65535 a side\n"
    "  tool ID            drawing tool: 1 pencil, 2 highlighter, 3 brush, 4 pattern, 10 pixel,\n"
    "                     11 pegs, 12 scatter\n"
    "  size N             brush size, 16 to 960 (default 128)\n"
    "  color 0xRRGGBB     brush colour            clear 0xRRGGBB  canvas cleared\n"
    "  visual id NAME     the tool's look         eraser, pen     eraser or pen active\n"
    "  down X Y           a stroke starts         up              the stroke ends\n"
    "  line X Y           the pen slides to X Y as a finger does: a point every 16 ms, at most\n"
    "                     5 pixels apart, slowing down at the end\n"
    "  move X Y           the pen jumps to X Y in one sample\n"
    "  wait MS            time passes             trash           drawing thrown away\n"
    "  meta KEY VALUE     a header key: a number, or else the rest of the line as text\n"
    "\n"
    "Strokes are smoothed as they are drawn and the curve lags a sample behind the pen, so a\n"
    "few far-apart moves draw a shorter, rounder shape than their points suggest; line draws\n"
    "what a device records. Coordinates are -32768 to 32767 and the same between moves; sizes,\n"
    "colours, tool ids and waits outside what a device writes are refused with the line, as are\n"
    "the meta keys version and crc (the recorder writes them) and a script without commands.\n"
    "--unchecked records them all the same, for test tracks such as a hostile peer could send.\n"
    "\n"
    "--from-image makes the track from a PNG picture instead, as the free drawing does from a\n"
    "picked picture: read at most 50 x 50 pixels (proportions kept), the commonest colour clears\n"
    "the 320 x 346 canvas and every other pixel is a short dab. The dabs' directions are random\n"
    "from --seed (a whole number from 0 to 2147483647, default 1): one picture and one seed\n"
    "always make the same track.\n"
    "\n"
    "exit status: 0 written, 2 a script line that cannot be used, or an I/O or usage error\n";

// The tool runs without a host: runtime settings have no value, so ink limits take their default.
class NoHost : public CSMBridgeGameToApp {
public:
    // Answers 0 for every key, whatever is asked.
    int getRuntimeModelIntForKey(const std::string&) override { return 0; }
};

// Fills in the program name. The result is the exit status, so a command can report a usage error
// and return in one statement.
int usageError(const char* command, const std::string& error)
{
    return ToolCommand::usageError("quill-track", command, error);
}

// Fifteen significant digits print whole numbers up to that length without an exponent or trailing
// zeros: 1234567 stays 1234567 and 0.5 stays 0.5. The longest such text, with sign, point and
// exponent, fits well within the buffer.
std::string number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// Writes the readable form of one report. Fields that do not apply to a guessing track are left
// out instead of being printed empty, so the set of lines depends on the kind.
void printInfo(const TrackReport& report)
{
    std::cout << "kind:         " << TrackReport::kindName(report.kind) << (report.gzip ? " (gzip)" : " (plain)") << "\n"
              << "valid:        " << (report.valid ? "yes" : "no: " + report.reason) << "\n"
              << "version:      " << number(report.version) << "\n";
    if (report.kind != TrackReport::Kind::Guessing) {
        // The presence of width alone decides whether a canvas is printed; height is then printed
        // with it.
        std::cout << "canvas:       "
                  << (report.has("width") ? number(report.width) + " x " + number(report.height) : "none") << "\n";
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

// Reads and reports each file in turn; the status is the worst of them (I/O over invalid).
template <class Each>
int forEachTrack(const std::vector<std::string>& files, bool asJson, Each each)
{
    // Only ever rises: kOk to kInvalid to kUsage. For an invalid file followed by a missing one it
    // goes 0, 1, 2.
    int status = kOk;
    for (const std::string& file : files) {
        std::vector<unsigned char> bytes;
        std::string error;
        if (!ToolFile::read(file, kMaxFileSize, bytes, error, false)) {
            std::cerr << error << "\n";
            // With JSON an unreadable file still gets its own object on standard output, so a
            // script finds an answer for each file it named; the message on standard error is
            // printed either way.
            if (asJson) {
                std::cout << TrackReportJson::unreadable(file, error);
            }
            // Replaces an earlier kInvalid, and the loop goes on, so one unreadable file does not
            // hide the results of those after it.
            status = kUsage;
            continue;
        }
        const TrackReport report = TrackReport::of(bytes);
        each(ToolFile::displayName(file), report);
        // The test for kOk keeps an earlier I/O error from being lowered to kInvalid.
        if (!report.valid && status == kOk) {
            status = kInvalid;
        }
    }
    return status;
}

// Prints one block or one JSON object for each file through forEachTrack(), whose status becomes
// the exit status. An invalid track is described like a valid one, with its reason among the
// fields.
int info(const CommandLine& line)
{
    const std::vector<std::string>& files = line.getOperands();
    if (files.empty()) {
        return usageError("info", "no track named");
    }
    const bool asJson = line.has("--json");
    // Shared by the calls of the lambda below, which captures it by reference: it puts a blank
    // line before each block but the first.
    bool first = true;
    return forEachTrack(files, asJson, [&](const std::string& name, const TrackReport& report) {
        if (asJson) {
            std::cout << TrackReportJson::info(name, report);
            return;
        }
        // The name is printed only when several files were given; a single report needs no label.
        if (files.size() > 1) {
            std::cout << (first ? "" : "\n") << "file:         " << name << "\n";
        }
        first = false;
        printInfo(report);
    });
}

// Keeps the two streams apart: results for valid tracks go to standard output, reasons for invalid
// ones to standard error.
int verify(const CommandLine& line)
{
    if (line.getOperands().empty()) {
        return usageError("verify", "no track named");
    }
    const bool asJson = line.has("--json");
    return forEachTrack(line.getOperands(), asJson, [&](const std::string& name, const TrackReport& report) {
        if (asJson) {
            std::cout << TrackReportJson::verify(name, report);
        }
        // An invalid track's reason goes to standard error in JSON mode as well, in addition to
        // its object; a valid one in JSON mode prints nothing beyond the object.
        if (report.valid && !asJson) {
            std::cout << name << ": ok (" << TrackReport::kindName(report.kind) << ")\n";
        } else if (!report.valid) {
            std::cerr << name << ": " << report.reason << "\n";
        }
    });
}

// Takes exactly one file, yet runs through forEachTrack() so that unreadable and invalid tracks
// get the same messages and status as in the other commands.
int dump(const CommandLine& line)
{
    if (line.getOperands().size() != 1) {
        return usageError("dump", line.getOperands().empty() ? "no track named" : "dump reads one track");
    }
    const bool asJson = line.has("--json");
    return forEachTrack(line.getOperands(), asJson, [&](const std::string& name, const TrackReport& report) {
        if (asJson) {
            std::cout << TrackReportJson::dump(name, report);
        } else {
            // Runs for an invalid track too: the commands collected in the report come out first,
            // then the reason.
            for (const TrackReport::Line& command : report.lines) {
                std::cout << "t=" << number(command.timeMs) << "ms " << command.text << "\n";
            }
        }
        if (!report.valid) {
            std::cerr << name << ": " << report.reason << "\n";
        }
    });
}

// Expects exactly one operand, which encode() has checked; reading the first without that check
// would go past the end of the list. On false the message has been printed and the caller only has
// to return the status.
bool encodeScript(const CommandLine& line, std::vector<unsigned char>& track)
{
    const std::string& name = line.getOperands()[0];
    std::string script;
    std::string error;
    if (!ToolFile::readText(name, kMaxScriptSize, script, error)) {
        std::cerr << error << "\n";
        return false;
    }
    std::istringstream in(script);
    const TrackScript::Checks checks = line.has("--unchecked") ? TrackScript::Checks::None : TrackScript::Checks::Device;
    if (!TrackScript::encode(in, track, error, checks)) {
        std::cerr << ToolFile::displayName(name) << ": " << error << "\n";
        return false;
    }
    return true;
}

// Counterpart of encodeScript() for a picture, with the same agreement: false means the message is
// already out.
bool encodeImage(const CommandLine& line, std::vector<unsigned char>& track)
{
    long seed = ImageEncode::kDefaultSeed;
    std::string error;
    // The seed is parsed only when the option is present; otherwise the default set above stays.
    if (line.has("--seed") && !ImageEncode::parseSeed(line.get("--seed"), seed)) {
        // The returned status is dropped because encode() turns every false into kUsage, the
        // status for a usage error.
        usageError("encode", "--seed takes a whole number from 0 to 2147483647");
        return false;
    }
    if (!ImageEncode::encode(line.get("--from-image"), seed, track, error)) {
        std::cerr << error << "\n";
        return false;
    }
    return true;
}

// Checks the whole command line first, then builds the track in memory, and writes the output
// last. A wrong option, a bad script or a failed conversion therefore ends the command before the
// output is touched.
int encode(const CommandLine& line)
{
    const std::vector<std::string>& operands = line.getOperands();
    const bool fromImage = line.has("--from-image");
    if (fromImage && !operands.empty()) {
        return usageError("encode", "--from-image takes no script");
    }
    // The one test covers both no script and too many; the message tells them apart.
    if (!fromImage && operands.size() != 1) {
        return usageError("encode", operands.empty() ? "no script named" : "encode reads one script");
    }
    // The dabs of a picture are the only thing the seed affects, so with a script it is refused
    // instead of being silently ignored.
    if (line.has("--seed") && !fromImage) {
        return usageError("encode", "--seed goes with --from-image");
    }
    if (line.has("--unchecked") && fromImage) {
        return usageError("encode", "--unchecked goes with a script");
    }
    const std::string output = line.get("-o");
    // An empty value given to -o is treated like a missing option.
    if (output.empty()) {
        return usageError("encode", "no output named (-o FILE)");
    }
    std::vector<unsigned char> track;
    std::string error;
    if (line.has("--from-image")) {
        if (!encodeImage(line, track)) {
            return kUsage;
        }
    } else if (!encodeScript(line, track)) {
        return kUsage;
    }
    // Both sources deliver a compressed track, so the plain form is made by inflating the finished
    // one instead of recording it differently.
    if (line.has("--plain")) {
        std::vector<unsigned char> inflated;
        if (!CSMZlibUtil::inflateData(track.data(), track.size(), inflated)) {
            std::cerr << "quill-track encode: cannot inflate the recorded track\n";
            return kUsage;
        }
        // From here on `track` holds the plain bytes, and the write below needs no second path.
        track.swap(inflated);
    }
    if (!ToolFile::write(output, track, error)) {
        std::cerr << error << "\n";
        return kUsage;
    }
    return kOk;
}

int run(int argc, char** argv)
{
    // Installed before any command runs, so that game code asking for a runtime setting during one
    // meets NoHost. It is not deleted here and stays in place until the process ends.
    CSMBridgeGameToApp::setBridge(new NoHost);
    if (argc < 2) {
        std::cerr << "quill-track: no command given\n" << kHelp;
        return kUsage;
    }
    const std::string command = argv[1];
    // argc is at least 2 here, so the range is valid; with the command alone it is empty.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kHelp;
        return kOk;
    }
    if (command == "--version") {
        std::cout << ToolVersion::text("quill-track");
        return kOk;
    }
    // Each entry ties a command's name to its help text, the options it accepts and the function
    // that runs it. A function can rely only on options declared here, so a new one needs its
    // flag() or option() entry as well as its help line.
    std::vector<ToolCommand> commands = {
        {"info", kInfoHelp, CommandLine().flag("--json"), info},
        {"verify", kVerifyHelp, CommandLine().flag("--json"), verify},
        {"dump", kDumpHelp, CommandLine().flag("--json"), dump},
        {"encode", kEncodeHelp,
         CommandLine().flag("--plain").flag("--unchecked").option("-o").option("--from-image").option("--seed"), encode},
        {"render", kRenderHelp, renderCommandLine(), renderCommand}};
    return ToolCommand::dispatch("quill-track", commands, command, args);
}

} // namespace

int main(int argc, char** argv)
{
    // Nothing may escape main(): an uncaught exception would end the process without the promised
    // exit status and message.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "quill-track: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "quill-track: unexpected error\n";
    }
    // Reached only after one of the handlers, since the try block returns on success.
    return kUsage;
}
