/*
 * Builds one fontconfig configuration in memory and makes it the current one for the process. From
 * the system's and the user's configuration files only the font and cache folder elements are
 * taken over; the matching and rendering rules come from the fixed text in kRules.
 * UsePrivateFontConfig drives this: it gathers the files' texts, has PrivateFontConfigText reduce
 * them to folders and join these to the rules, then has fontconfig parse the result, scan the
 * folders and switch over. Where the environment already names a configuration, nothing is built.
 */
#include "platform/PrivateFontConfig.h"

#include <fontconfig/fontconfig.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace zentrova::platform {
namespace {

// The rules the windows were drawn with: Debian's defaults for rendering, the spellings and
// generic families that fontconfig's own fonts.conf accepts, and synthetic styles, which give
// the order window its bold from Tahoma's regular face.
constexpr const char* kRules = R"(
<match target="pattern">
  <test qual="any" name="family"><string>mono</string></test>
  <edit name="family" mode="assign" binding="same"><string>monospace</string></edit>
</match>
<match target="pattern">
  <test qual="any" name="family"><string>sans serif</string></test>
  <edit name="family" mode="assign" binding="same"><string>sans-serif</string></edit>
</match>
<match target="pattern">
  <test qual="any" name="family"><string>sans</string></test>
  <edit name="family" mode="assign" binding="same"><string>sans-serif</string></edit>
</match>
<match target="pattern">
  <test qual="all" name="family" compare="not_eq"><string>sans-serif</string></test>
  <test qual="all" name="family" compare="not_eq"><string>serif</string></test>
  <test qual="all" name="family" compare="not_eq"><string>monospace</string></test>
  <edit name="family" mode="append_last"><string>sans-serif</string></edit>
</match>
<alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
<alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
<alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
<match target="pattern"><edit name="hintstyle" mode="append"><const>hintslight</const></edit></match>
<match target="pattern"><edit name="antialias" mode="append"><bool>true</bool></edit></match>
<match target="pattern"><edit name="lcdfilter" mode="append"><const>lcddefault</const></edit></match>
<selectfont><rejectfont>
  <glob>*.dpkg-tmp</glob><glob>*.dpkg-new</glob>
  <pattern><patelt name="scalable"><bool>false</bool></patelt></pattern>
</rejectfont></selectfont>
<match target="font">
  <test name="slant"><const>roman</const></test>
  <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
  <edit name="matrix" mode="assign"><times><name>matrix</name>
    <matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix>
  </times></edit>
  <edit name="slant" mode="assign"><const>oblique</const></edit>
  <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
</match>
<match target="font">
  <test name="weight" compare="less_eq"><const>medium</const></test>
  <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
  <edit name="embolden" mode="assign"><bool>true</bool></edit>
  <edit name="weight" mode="assign"><const>bold</const></edit>
</match>
)";

// fontconfig's own defaults, for a system without a fonts.conf.
constexpr const char* kDefaultDirectories = R"(
<dir>/usr/share/fonts</dir>
<dir>/usr/local/share/fonts</dir>
<dir prefix="xdg">fonts</dir>
<dir>~/.fonts</dir>
<cachedir>/var/cache/fontconfig</cachedir>
<cachedir prefix="xdg">fontconfig</cachedir>
<cachedir>~/.fontconfig</cachedir>
)";

// Drops XML comments, so that a folder commented out in a configuration file is not collected as
// if it were in force. With one letter, a ten-character comment and a second letter, open is 1 and
// the first letter is kept; close is 8, from becomes 11, and the second letter is kept.
std::string WithoutComments(const std::string& text) {
    std::string kept;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t open = text.find("<!--", from);
        kept.append(text, from, open == std::string::npos ? std::string::npos : open - from);
        if (open == std::string::npos) {
            break;
        }
        // The search starts past the four characters of the opening mark, so that its dashes
        // cannot count as part of the closing one. A comment that is never closed swallows the
        // rest of the text.
        const std::size_t close = text.find("-->", open + 4);
        from = close == std::string::npos ? text.size() : close + 3;
    }
    return kept;
}

// Every <NAME ...>...</NAME> element of text, as written.
void CollectElements(const std::string& text, const std::string& name,
                     std::vector<std::string>& elements) {
    // Left without its closing bracket, so that an element with attributes, such as a prefix, is
    // found too.
    const std::string open = "<" + name;
    const std::string close = "</" + name + ">";
    std::size_t from = 0;
    while ((from = text.find(open, from)) != std::string::npos) {
        // Tells the whole name from the start of a longer one: "dir" must not match an element
        // called "directory". At the end of the text the zero byte stands in, which the test below
        // rejects.
        const char next = from + open.size() < text.size() ? text[from + open.size()] : '\0';
        const std::size_t end = text.find(close, from);
        if ((next != '>' && next != ' ' && next != '\t' && next != '\n') ||
            end == std::string::npos) {
            // Steps past the rejected match; otherwise find would return the same place for ever.
            from += open.size();
            continue;
        }
        // The closing tag is included. For a 5-character opening tag at 0, a 2-character path and
        // a 6-character closing tag, end is 7 and the length 7 + 6 - 0 = 13.
        std::string element = text.substr(from, end + close.size() - from);
        // The list is carried from file to file, so an element repeated in a later file is kept
        // once, at its first place. The comparison is of the text as written: one folder spelt in
        // two ways stays twice.
        if (std::find(elements.begin(), elements.end(), element) == elements.end()) {
            elements.push_back(std::move(element));
        }
        from = end + close.size();
    }
}

// Gives an empty text for a file that is missing, unreadable, empty or not a regular file; callers
// need no error path, since an empty text names no folder.
std::string ReadFile(const std::string& path) {
    std::string text;
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return text;
    }
    struct stat status = {};
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        text.resize(static_cast<std::size_t>(status.st_size));
        const ssize_t got = read(file, text.data(), text.size());
        // Cuts the text to what was read, so that no zero bytes are left at its end if the file
        // shrank after fstat; a failed read (-1) leaves it empty.
        text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    close(file);
    return text;
}

// A configuration file, then the *.conf files of a folder in name order, as fontconfig reads
// them. (Plain POSIX calls: std::filesystem and the streams would add half a megabyte of
// libstdc++ to the program's memory.)
void ReadConfigFiles(const std::string& file, const std::string& folder,
                     std::vector<std::string>& texts) {
    texts.push_back(ReadFile(file));
    std::vector<std::string> names;
    if (DIR* entries = folder.empty() ? nullptr : opendir(folder.c_str())) {
        while (const dirent* entry = readdir(entries)) {
            // Copied, as the entry may be overwritten by the next readdir.
            const std::string name = entry->d_name;
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".conf") == 0) {
                names.push_back(name);
            }
        }
        closedir(entries);
    }
    // readdir promises no order. The sort is by bytes, so "10-a.conf" comes before "9-b.conf".
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string path = folder;
        path.append("/").append(name);
        texts.push_back(ReadFile(path));
    }
}

std::vector<std::string> SystemAndUserConfigTexts() {
    std::vector<std::string> texts;
    ReadConfigFiles("/etc/fonts/fonts.conf", "/etc/fonts/conf.d", texts);
    ReadConfigFiles("/etc/fonts/local.conf", std::string(), texts);
    const char* home = std::getenv("HOME");
    const char* xdgConfig = std::getenv("XDG_CONFIG_HOME");
    // An XDG_CONFIG_HOME that is set but empty counts as unset, and the folder under HOME is
    // taken. With neither, the path stays empty and the step below is skipped, rather than looking
    // under the root folder.
    const std::string userConfig = xdgConfig && *xdgConfig ? std::string(xdgConfig)
                                   : home && *home         ? std::string(home) + "/.config"
                                                           : std::string();
    if (!userConfig.empty()) {
        ReadConfigFiles(userConfig + "/fontconfig/fonts.conf", userConfig + "/fontconfig/conf.d",
                        texts);
    }
    if (home && *home) {
        ReadConfigFiles(std::string(home) + "/.fonts.conf", std::string(home) + "/.fonts.conf.d",
                        texts);
    }
    return texts;
}

// An empty variable counts as no choice.
bool UserChoseConfiguration() {
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Works on the texts alone and touches neither files nor fontconfig. Elements are copied as
// written, so their attributes and escaped characters carry over unchanged.
std::string PrivateFontConfigText(const std::vector<std::string>& configTexts) {
    std::vector<std::string> directories;
    std::vector<std::string> cacheDirectories;
    for (const std::string& text : configTexts) {
        // The closing tags of both kinds of element end in these four characters, so a text
        // without them has nothing to collect and is not copied.
        if (text.find("dir>") == std::string::npos) {
            continue;  // most rule files name no folder
        }
        const std::string plain = WithoutComments(text);
        CollectElements(plain, "dir", directories);
        CollectElements(plain, "cachedir", cacheDirectories);
    }
    std::string config = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    // One empty list is enough to add the whole default block, folders and caches alike. If the
    // files name one font folder but no cache, the result holds the default folders and caches and
    // then that folder.
    if (directories.empty() || cacheDirectories.empty()) {
        config += kDefaultDirectories;
    }
    for (const auto* list : {&directories, &cacheDirectories}) {
        for (const std::string& element : *list) {
            config.append(element).append("\n");
        }
    }
    return config + kRules + "</fontconfig>\n";
}

// True only once the new configuration is current; false leaves the choice to fontconfig's usual
// loading.
bool UsePrivateFontConfig() {
    if (UserChoseConfiguration()) {
        return false;
    }
    const std::string text = PrivateFontConfigText(SystemAndUserConfigTexts());
    // Starts out empty: it holds only what is parsed into it below, and no file of the system is
    // loaded by itself.
    FcConfig* config = FcConfigCreate();
    if (!config) {
        return false;
    }
    // On any failure fontconfig keeps to the system configuration, as without this routine.
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()),
                                        FcTrue) ||
        !FcConfigBuildFonts(config) || !FcConfigSetCurrent(config)) {
        // Not current at this point, so the reference from FcConfigCreate is still ours to give
        // up.
        FcConfigDestroy(config);
        return false;
    }
    // The current configuration holds its own reference now.
    FcConfigDestroy(config);
    return true;
}

}  // namespace zentrova::platform
