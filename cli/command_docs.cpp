#include "cli/command_docs.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

#include "cli/command_table.h"

namespace ravelo_data {

namespace {

std::vector<const CLI::App*> commands_of(const CLI::App& app) {
    return app.get_subcommands([](const CLI::App*) { return true; });
}

// The options a command's synopsis and the OPTIONS section show: all but
// the positionals and --help, which every command has.
std::vector<const CLI::Option*> named_options(const CLI::App& command) {
    return command.get_options(
        [&](const CLI::Option* o) { return o->nonpositional() && o != command.get_help_ptr(); });
}

std::vector<const CLI::Option*> positionals(const CLI::App& command) {
    return command.get_options([](const CLI::Option* o) { return !o->nonpositional(); });
}

bool takes_value(const CLI::Option& o) { return o.get_items_expected_max() > 0; }

// The option's value as help shows it, without the set CLI11 appends
// ("ENCODING:{utf-8,windows-1252}" is ENCODING).
std::string value_name(const CLI::Option& o) {
    const std::string name = o.get_type_name();
    return name.substr(0, name.find(':'));
}

// The values an option takes when they are a set, as CLI11 appends them.
std::vector<std::string> value_set(const CLI::Option& o) {
    const std::string name = o.get_type_name();
    const std::size_t open = name.find(":{");
    std::vector<std::string> values;
    if (open == std::string::npos || name.back() != '}')
        return values;
    std::istringstream items(name.substr(open + 2, name.size() - open - 3));
    for (std::string item; std::getline(items, item, ',');)
        values.push_back(item);
    return values;
}

// Every long name of the option, with its dashes ("--csv").
std::vector<std::string> long_names(const CLI::Option& o) {
    std::vector<std::string> names;
    for (const std::string& n : o.get_snames())
        names.push_back("-" + n);
    for (const std::string& n : o.get_lnames())
        names.push_back("--" + n);
    return names;
}

// Text for roff: backslashes and hyphens escaped, and a line that would
// start with a control character made plain.
std::string roff(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    std::string lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && (line[0] == '.' || line[0] == '\''))
            line.insert(0, "\\&");
        lines += line + "\n";
    }
    return lines;
}

// One line of roff text without its line feed.
std::string roff_line(std::string_view text) {
    std::string line = roff(text);
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

std::string bold(std::string_view text) { return "\\fB" + roff_line(text) + "\\fR"; }
std::string italic(std::string_view text) { return "\\fI" + roff_line(text) + "\\fR"; }

// An option as the headings write it: --map FILE.
std::string option_heading(const CLI::Option& o) {
    std::string text;
    for (const std::string& n : long_names(o))
        text += (text.empty() ? "" : ", ") + bold(n);
    if (takes_value(o))
        text += " " + italic(value_name(o));
    return text;
}

// The heading of a command's paragraph: its name, its arguments and its
// options.
std::string command_heading(const CLI::App& command, std::string_view path) {
    std::string line = bold(path);
    for (const CLI::Option* p : positionals(command)) {
        std::string name = italic(p->get_name(true));
        if (p->get_items_expected_max() > 1)
            name += "\\&...";
        line += " " + (p->get_required() ? name : "[" + name + "]");
    }
    for (const CLI::Option* o : named_options(command))
        line += " [" + option_heading(*o) + "]";
    return ".TP\n" + line + "\n";
}

std::string options_section(const CLI::App& app) {
    std::string out = ".SH OPTIONS\nThe program's own options stand before its command, a "
                      "command's after it. Every command also takes\n.BR \\-h \" or \" "
                      "\\-\\-help ,\nwhich shows its help as\n.B ravelo\\-data help\ndoes.\n";
    auto list = [&](const CLI::App& command, const std::string& title) {
        const std::vector<const CLI::Option*> options = named_options(command);
        if (options.empty())
            return;
        out += ".SS \"" + roff_line(title) + "\"\n";
        for (const CLI::Option* o : options)
            out += ".TP\n" + option_heading(*o) + "\n" + roff(o->get_description());
    };
    list(app, PROGRAM);
    for (const std::string& path : command_paths(app))
        list(command_at(app, path), path);
    return out;
}

void collect_paths(const CLI::App& command, const std::string& path,
                   std::vector<std::string>& paths) {
    const std::vector<const CLI::App*> below = commands_of(command);
    if (below.empty() && !path.empty()) {
        paths.push_back(path);
        return;
    }
    for (const CLI::App* c : below)
        collect_paths(*c, path.empty() ? c->get_name() : path + " " + c->get_name(), paths);
}

// Every command path, the groups (bet) among them, with the program's own
// as "".
void collect_all(const CLI::App& command, const std::string& path,
                 std::vector<std::pair<std::string, const CLI::App*>>& all) {
    all.emplace_back(path, &command);
    for (const CLI::App* c : commands_of(command))
        collect_all(*c, path.empty() ? c->get_name() : path + " " + c->get_name(), all);
}

std::string words(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& w : list)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

} // namespace

std::vector<std::string> command_paths(const CLI::App& app) {
    std::vector<std::string> paths;
    collect_paths(app, "", paths);
    return paths;
}

const CLI::App& command_at(const CLI::App& app, std::string_view path) {
    const CLI::App* command = &app;
    std::istringstream names{std::string(path)};
    for (std::string name; names >> name;)
        command = command->get_subcommand(name);
    return *command;
}

std::string man_page(const CLI::App& app, std::string_view template_text) {
    const std::vector<std::string> paths = command_paths(app);
    std::set<std::string> headed;
    std::string page;
    std::istringstream lines{std::string(template_text)};
    for (std::string line; std::getline(lines, line);) {
        if (line == "@OPTIONS@") {
            page += options_section(app);
        } else if (line.starts_with("@COMMAND ") && line.ends_with("@")) {
            const std::string path = line.substr(9, line.size() - 10);
            if (std::find(paths.begin(), paths.end(), path) == paths.end())
                throw std::runtime_error("the man page's template heads a command \"" + path +
                                         "\" that ravelo-data does not have");
            headed.insert(path);
            page += command_heading(command_at(app, path), path);
        } else {
            page += line + "\n";
        }
    }
    for (const std::string& path : paths)
        if (headed.count(path) == 0)
            throw std::runtime_error("the man page's template has no \"@COMMAND " + path +
                                     "@\" for that command's paragraph");
    return page;
}

std::string bash_completion(const CLI::App& app) {
    std::vector<std::pair<std::string, const CLI::App*>> all;
    collect_all(app, "", all);
    std::string commands, options, valued, values;
    for (const auto& [path, command] : all) {
        std::vector<std::string> below;
        for (const CLI::App* c : commands_of(*command))
            below.push_back(c->get_name());
        std::vector<std::string> names, taking;
        for (const CLI::Option* o :
             command->get_options([](const CLI::Option* o) { return o->nonpositional(); })) {
            for (const std::string& n : long_names(*o)) {
                names.push_back(n);
                if (takes_value(*o)) {
                    taking.push_back(n);
                    if (const std::vector<std::string> set = value_set(*o); !set.empty())
                        values +=
                            "        \"" + path + " " + n + "\") words=\"" + words(set) + "\" ;;\n";
                }
            }
        }
        // help takes the commands' names.
        if (command->get_name() == "help" && command->get_parent() == &app)
            for (const CLI::App* c : commands_of(app))
                below.push_back(c->get_name());
        if (!below.empty())
            commands += "        \"" + path + "\") words=\"" + words(below) + "\" ;;\n";
        options += "        \"" + path + "\") words=\"" + words(names) + "\" ;;\n";
        if (!taking.empty())
            valued += "        \"" + path + "\") words=\"" + words(taking) + "\" ;;\n";
    }
    return "# bash completion for ravelo-data, made from its command table when it was "
           "built.\n"
           "\n"
           "# _ravelo_data_words LIST PATH [OPTION]: the words of the list for the\n"
           "# command path (\"\" for the program itself, \"bet add\").\n"
           "_ravelo_data_words() {\n"
           "    local words=\n"
           "    case $1 in\n"
           "    commands)\n"
           "        case $2 in\n" +
           commands +
           "        esac ;;\n"
           "    options)\n"
           "        case $2 in\n" +
           options +
           "        esac ;;\n"
           "    valued)\n"
           "        case $2 in\n" +
           valued +
           "        esac ;;\n"
           "    values)\n"
           "        case \"$2 $3\" in\n" +
           values +
           "        esac ;;\n"
           "    esac\n"
           "    printf '%s' \"$words\"\n"
           "}\n"
           "\n"
           "_ravelo_data() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} path= word i\n"
           "    COMPREPLY=()\n"
           "    # The command path so far, passing over the options and their values.\n"
           "    for ((i = 1; i < COMP_CWORD; ++i)); do\n"
           "        word=${COMP_WORDS[i]}\n"
           "        if [[ $word == -* ]]; then\n"
           "            [[ \" $(_ravelo_data_words valued \"$path\") \" == *\" $word \"* ]] && "
           "((++i))\n"
           "        elif [[ \" $(_ravelo_data_words commands \"$path\") \" == *\" $word \"* ]] "
           "&&\n"
           "            [[ $path != help* ]]; then\n"
           "            path=${path:+$path }$word\n"
           "        fi\n"
           "    done\n"
           "    local previous=${COMP_WORDS[COMP_CWORD - 1]}\n"
           "    if ((COMP_CWORD > 1)) && [[ \" $(_ravelo_data_words valued \"$path\") \" == "
           "*\" $previous \"* ]]; then\n"
           "        # The option's value: one of its set, or a file name.\n"
           "        COMPREPLY=($(compgen -W \"$(_ravelo_data_words values \"$path\" "
           "\"$previous\")\" -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    if [[ $cur == -* ]]; then\n"
           "        COMPREPLY=($(compgen -W \"$(_ravelo_data_words options \"$path\")\" -- "
           "\"$cur\"))\n"
           "    else\n"
           "        COMPREPLY=($(compgen -W \"$(_ravelo_data_words commands \"$path\")\" -- "
           "\"$cur\"))\n"
           "    fi\n"
           "}\n"
           "complete -o default -F _ravelo_data ravelo-data\n";
}

} // namespace ravelo_data
