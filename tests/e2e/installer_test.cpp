// The Windows installer under Wine, in a Wine prefix of its own: a silent
// install into a chosen folder (Installer.*), then, once the installed program
// has been tested like the zip's, a silent uninstall (Uninstaller.*).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "icons.h"
#include "image.h"
#include "process.h"

namespace {

// Where the test installs, other than the installer's default, with a space.
const std::string installFolder = "C:\\Games\\Walk Through";
const std::string installedProgram = installFolder + "\\walkthrough.exe";
const std::string uninstaller = installFolder + "\\Uninstall.exe";
const std::string uninstallKey = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\walkthrough";
const std::string vendorKey = "HKLM\\Software\\the walkthrough authors";
const std::string folderKey = vendorKey + "\\walkthrough";
const std::string startMenuFolder = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Walkthrough";
const std::string shortcut = startMenuFolder + "\\Walkthrough.lnk";

// The Linux path of a path on the prefix's drive C.
std::string unixPath(const std::string& windowsPath)
{
    std::string path = e2e::setting("WINEPREFIX") + "/drive_c/" + windowsPath.substr(3);
    for (char& c : path) {
        c = c == '\\' ? '/' : c;
    }
    return path;
}

bool exists(const std::string& path)
{
    struct stat status = {};
    return stat(path.c_str(), &status) == 0;
}

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Beside the test, in the build's folder that ctest runs it in.
std::string scratchFile(const std::string& name) { return "installer-test-" + name; }

// Runs a command; true when it exits with status 0. Its output goes to `log`.
bool succeeds(const std::vector<std::string>& command, const std::string& log)
{
    const int status = e2e::runCommand(command, log);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The string values of a registry key, from Wine's reg; false when the key is missing.
bool readRegistryKey(const std::string& key, std::map<std::string, std::string>& values)
{
    const std::string log = scratchFile("reg.txt");
    if (!succeeds({"wine", "reg", "query", key}, log)) {
        return false;
    }
    std::istringstream lines(contents(log));
    const std::string separator = "    REG_SZ    ";
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t at = line.find(separator);
        if (at != std::string::npos && line.compare(0, 4, "    ") == 0) {
            values[line.substr(4, at - 4)] = line.substr(at + separator.size());
        }
    }
    return true;
}

bool registryKeyExists(const std::string& key)
{
    std::map<std::string, std::string> values;
    return readRegistryKey(key, values);
}

std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

// UTF-16 text of `count` units from `at`, or up to a null when count is 0;
// the program's own strings are ASCII.
std::string utf16(const std::string& bytes, std::size_t at, std::size_t count = 0)
{
    std::string text;
    for (std::size_t i = 0; count == 0 || i < count; ++i) {
        const std::uint32_t unit = littleEndian(bytes, at + 2 * i, 2);
        if (unit == 0) {
            break;
        }
        text += static_cast<char>(unit);
    }
    return text;
}

// Where a shell link points and where it takes its icon from.
struct Shortcut {
    std::string target;
    std::string icon;
};

// Reads a .lnk: the target from its link information (local base path and
// common suffix), the icon from the string data after it.
Shortcut readShortcut(const std::string& bytes)
{
    enum : std::uint32_t {
        hasTargetList = 1u << 0,
        hasLinkInfo = 1u << 1,
        hasName = 1u << 2,
        hasRelativePath = 1u << 3,
        hasWorkingDirectory = 1u << 4,
        hasArguments = 1u << 5,
        hasIconLocation = 1u << 6,
    };
    constexpr std::size_t headerSize = 0x4c;
    Shortcut link;
    const std::uint32_t flags = littleEndian(bytes, 0x14, 4);
    std::size_t at = headerSize;
    if ((flags & hasTargetList) != 0) {
        at += 2 + littleEndian(bytes, at, 2);
    }
    if ((flags & hasLinkInfo) != 0) {
        const std::size_t localBasePath = littleEndian(bytes, at + 16, 4);
        const std::size_t commonSuffix = littleEndian(bytes, at + 24, 4);
        link.target = std::string(bytes.c_str() + at + localBasePath) + std::string(bytes.c_str() + at + commonSuffix);
        at += littleEndian(bytes, at, 4);
    }
    for (const std::uint32_t text : {hasName, hasRelativePath, hasWorkingDirectory, hasArguments, hasIconLocation}) {
        if ((flags & text) != 0) {
            const std::size_t count = littleEndian(bytes, at, 2);
            if (text == hasIconLocation) {
                link.icon = utf16(bytes, at + 2, count);
            }
            at += 2 + 2 * count;
        }
    }
    return link;
}

// The version resource: fixed file and product versions, and the strings.
struct VersionInfo {
    std::string fileVersion;
    std::string productVersion;
    std::map<std::string, std::string> strings;
};

std::size_t alignedTo4(std::size_t at) { return (at + 3) & ~static_cast<std::size_t>(3); }

std::string versionNumber(std::uint32_t high, std::uint32_t low)
{
    return std::to_string(high >> 16) + "." + std::to_string(high & 0xffff) + "." + std::to_string(low >> 16) + "." +
           std::to_string(low & 0xffff);
}

// One block of a VS_VERSIONINFO (length, value length, type, key, value,
// then the blocks inside it) at `depth`: 0 the root with the fixed
// information, 3 a string of a string table.
void readVersionBlock(const std::string& bytes, std::size_t at, int depth, VersionInfo& info)
{
    constexpr std::uint32_t fixedInfoSignature = 0xfeef04bd;
    const std::size_t end = at + littleEndian(bytes, at, 2);
    const std::size_t valueLength = littleEndian(bytes, at + 2, 2);
    const bool text = littleEndian(bytes, at + 4, 2) == 1;
    const std::string key = utf16(bytes, at + 6);
    const std::size_t value = alignedTo4(at + 6 + 2 * (key.size() + 1));
    if (depth == 0 && valueLength >= 52 && littleEndian(bytes, value, 4) == fixedInfoSignature) {
        info.fileVersion = versionNumber(littleEndian(bytes, value + 8, 4), littleEndian(bytes, value + 12, 4));
        info.productVersion = versionNumber(littleEndian(bytes, value + 16, 4), littleEndian(bytes, value + 20, 4));
    }
    if (depth == 3 && text) {
        info.strings[key] = utf16(bytes, value, valueLength);
    }
    for (std::size_t child = alignedTo4(value + (text ? 2 : 1) * valueLength); depth < 3 && child + 6 <= end;) {
        const std::size_t length = littleEndian(bytes, child, 2);
        if (length == 0) {
            break;
        }
        readVersionBlock(bytes, child, depth + 1, info);
        child = alignedTo4(child + length);
    }
}

// Every picture of an icon group is the icon's PNG of its size, and every size is there.
void expectTheProgramsIcon(const std::string& icoPath)
{
    const std::string pictures = scratchFile("pictures");
    ASSERT_TRUE(succeeds({"rm", "-rf", pictures}, "/dev/null") && succeeds({"mkdir", pictures}, "/dev/null"));
    ASSERT_TRUE(succeeds({"icotool", "-x", "-o", pictures, icoPath}, scratchFile("icotool.txt")))
        << contents(scratchFile("icotool.txt"));
    for (const int size : e2e::iconSizes) {
        SCOPED_TRACE(size);
        const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
        e2e::Image icon;
        e2e::Image stored;
        ASSERT_TRUE(e2e::readPng(e2e::iconPath(size), icon));
        // icotool names each picture NAME_INDEX_WxHxDEPTH.png.
        ASSERT_TRUE(succeeds({"sh", "-c", "ls " + pictures + "/*_" + dimensions + "x*.png"}, scratchFile("found.txt")))
            << "no " << dimensions << " picture";
        std::string found = contents(scratchFile("found.txt"));
        found.erase(found.find('\n'));
        ASSERT_TRUE(e2e::readPng(found, stored));
        EXPECT_TRUE(stored == icon) << found;
    }
}

// The icon groups of an executable that wrestool's `selection` picks, as an .ico file.
std::string iconGroup(const std::string& executable, const std::string& selection, const std::string& name)
{
    const std::string ico = scratchFile(name + ".ico");
    const std::string log = scratchFile("wrestool.txt");
    EXPECT_TRUE(succeeds({"wrestool", "-x", "--type=group_icon", selection, "-o", ico, executable}, log))
        << contents(log);
    return ico;
}

TEST(Installer, SilentInstallPutsTheProgramItsShortcutAndItsUninstallEntry)
{
    ASSERT_FALSE(e2e::setting("WINEPREFIX").empty());
    ASSERT_FALSE(exists(unixPath(installFolder))) << "the prefix is not fresh";
    ASSERT_FALSE(registryKeyExists(uninstallKey)) << "the prefix is not fresh";

    // Wine joins its arguments with spaces into the command line that the
    // installer reads, quoting those with spaces; /D= takes the rest of the
    // line, unquoted, as it is typed in a Windows console: one word each.
    std::vector<std::string> command = {"wine", e2e::setting("WALKTHROUGH_WINDOWS_INSTALLER"), "/S"};
    std::istringstream words("/D=" + installFolder);
    for (std::string word; words >> word;) {
        command.push_back(word);
    }
    const std::string log = scratchFile("install.txt");
    ASSERT_TRUE(succeeds(command, log)) << contents(log);

    // The zip's program, README and licence, in the folder chosen, and nothing in the default one.
    const std::string source = e2e::setting("WALKTHROUGH_SOURCE_DIR");
    for (const auto& [installed, original] :
         {std::pair<std::string, std::string>{installedProgram, e2e::setting("WALKTHROUGH_WINDOWS_PROGRAM")},
          {installFolder + "\\README.md", source + "/README.md"},
          {installFolder + "\\LICENSE", source + "/LICENSE"}}) {
        EXPECT_TRUE(exists(unixPath(installed))) << installed;
        EXPECT_TRUE(contents(unixPath(installed)) == contents(original)) << installed << " is not " << original;
    }
    EXPECT_TRUE(exists(unixPath(uninstaller)));
    EXPECT_FALSE(exists(unixPath("C:\\Program Files\\Walkthrough")));

    ASSERT_TRUE(exists(unixPath(shortcut)));
    const Shortcut link = readShortcut(contents(unixPath(shortcut)));
    EXPECT_EQ(link.target, installedProgram);
    EXPECT_EQ(link.icon, installedProgram);

    std::map<std::string, std::string> entry;
    ASSERT_TRUE(readRegistryKey(uninstallKey, entry));
    EXPECT_EQ(entry["DisplayName"], "Walkthrough");
    EXPECT_EQ(entry["DisplayVersion"], e2e::setting("WALKTHROUGH_VERSION"));
    EXPECT_EQ(entry["Publisher"], "the walkthrough authors");
    EXPECT_EQ(entry["DisplayIcon"], installedProgram);
    EXPECT_EQ(entry["UninstallString"], "\"" + uninstaller + "\"");
    EXPECT_TRUE(registryKeyExists(folderKey));
}

TEST(Installer, TheInstalledProgramCarriesTheIconAsGlutIconAndItsVersion)
{
    const std::string program = unixPath(installedProgram);
    const std::string list = scratchFile("resources.txt");
    ASSERT_TRUE(succeeds({"wrestool", "-l", program}, list)) << contents(list);
    const std::string resources = contents(list);
    EXPECT_NE(resources.find("--type=14 --name='GLUT_ICON'"), std::string::npos) << resources;
    EXPECT_NE(resources.find("--type=16 "), std::string::npos) << resources;

    expectTheProgramsIcon(iconGroup(program, "--name=GLUT_ICON", "glut-icon"));

    const std::string raw = scratchFile("version.bin");
    ASSERT_TRUE(succeeds({"wrestool", "-x", "--raw", "--type=version", "-o", raw, program}, list));
    VersionInfo info;
    readVersionBlock(contents(raw), 0, 0, info);
    const std::string version = e2e::setting("WALKTHROUGH_VERSION");
    EXPECT_EQ(info.fileVersion, version + ".0");
    EXPECT_EQ(info.productVersion, version + ".0");
    EXPECT_EQ(info.strings["ProductName"], "Walkthrough");
    EXPECT_EQ(info.strings["FileDescription"], e2e::setting("WALKTHROUGH_DESCRIPTION"));
    EXPECT_EQ(info.strings["FileVersion"], version);
    EXPECT_EQ(info.strings["ProductVersion"], version);
    EXPECT_EQ(info.strings["OriginalFilename"], "walkthrough.exe");
    EXPECT_NE(info.strings["LegalCopyright"].find("the walkthrough authors"), std::string::npos)
        << info.strings["LegalCopyright"];
}

TEST(Installer, TheInstallerAndTheUninstallerCarryTheIcon)
{
    for (const auto& [name, executable] :
         {std::pair<std::string, std::string>{"installer", e2e::setting("WALKTHROUGH_WINDOWS_INSTALLER")},
          {"uninstaller", unixPath(uninstaller)}}) {
        SCOPED_TRACE(name);
        // The one group that the installer's stub holds.
        expectTheProgramsIcon(iconGroup(executable, "--name=103", name));
    }
}

TEST(Uninstaller, SilentUninstallLeavesNoFileNoShortcutAndNoRegistryEntry)
{
    ASSERT_TRUE(exists(unixPath(uninstaller))) << "nothing is installed";
    const std::string log = scratchFile("uninstall.txt");
    ASSERT_TRUE(succeeds({"wine", uninstaller, "/S"}, log)) << contents(log);
    // The uninstaller runs on from a copy of itself in the temporary folder, so
    // that it can remove its own file: its own process has ended, the copy may not have.
    const auto leftovers = [] {
        std::vector<std::string> found;
        for (const std::string& path : {installFolder, shortcut, startMenuFolder}) {
            if (exists(unixPath(path))) {
                found.push_back(path);
            }
        }
        for (const std::string& key : {uninstallKey, folderKey, vendorKey}) {
            if (registryKeyExists(key)) {
                found.push_back(key);
            }
        }
        return found;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!leftovers().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    for (const std::string& left : leftovers()) {
        ADD_FAILURE() << left << " is still there";
    }
}

}  // namespace
