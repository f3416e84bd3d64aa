/*
 * Opens the folder a command works in and turns what the user typed into leagues and teams,
 * failing with a message and an exit status where it cannot. A Session comes first: its
 * constructor checks the folder, tries the lock and settles what an earlier run left, and its
 * methods then look leagues up through the Kansio it keeps. The free functions read a league's
 * files, or word a refusal, from the LajinTiedot that league() gives. Names are turned from UTF-8
 * into code page 437 before they are compared, because the files hold them so.
 */
#include "cli/session.h"

#include "cli/transliteration.h"
#include "platform/cp437.h"
#include "platform/number.h"
#include "records/catalogue.h"
#include "records/match_commit.h"
#include "records/match_list.h"
#include "records/recovery.h"
#include "records/typed_text.h"

namespace ravelo_data {

namespace {

// Text given in UTF-8 as code page 437, when code page 437 has every
// character of it.
std::optional<std::string> in_cp437(std::string_view utf8) {
    std::string bytes = platform::cp437::from_utf8(utf8);
    // The way back shows a loss: a character that code page 437 lacks cannot come back as it was
    // given, so any difference means the bytes do not stand for the text.
    if (platform::cp437::to_utf8(bytes) != utf8)
        return std::nullopt;
    return bytes;
}

// The folder, when it is one that can be worked in.
Kansio opened(const std::string& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    // A path that names a plain file gives no error from status(), so one is put in here and the
    // message below has a reason to print in this case too.
    if (!error && !std::filesystem::is_directory(status))
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        throw Failure(FILES_REFUSE, "cannot work in " + folder + ": " + error.message());
    return Kansio(folder);
}

} // namespace

// folder_ is made first, so a folder that cannot be worked in is refused before DATA is looked for
// or the lock tried.
Session::Session(const std::string& folder, Access access) : folder_(opened(folder)) {
    if (!platform::files::is_dir(folder_.data()))
        throw Failure(FILES_REFUSE, "no DATA folder in " + folder_.juuri().string() +
                                        ": start ravelo there once, or give --dir");
    if (folder_.lukitse()) {
        // As ravelo's start-up does: what a killed run left is finished or
        // undone before anything is read.
        const Korjaukset k = KORJAA_KESKENERAISET(folder_);
        // A reading command goes on even when the completion failed. A writing one would put its
        // change on top of a half-made one, so it stops.
        if (k.ottelu == Loppuunvienti::ei_onnistunut && access == Access::write)
            throw Failure(FILES_REFUSE, UNFINISHED_CHANGE);
        return;
    }
    // The lock tells only that another process holds it: ravelo, or
    // another ravelo-data, which takes it for its reading too.
    if (access == Access::write)
        throw Failure(FILES_REFUSE,
                      folder_.varattu()
                          ? "another of Ravelo's programs (ravelo or ravelo-data) is working in "
                            "this folder: close it or let it finish; nothing was changed"
                          : "cannot lock " + folder_.kerrottu(folder_.lukkotiedosto()) +
                                ": nothing was changed");
    // Reached without the lock, by a reading command alone. Nothing is repaired here, since the
    // process that holds the lock may be in the middle of that very change.
    LUE_LAJILUETTELO(folder_);
    if (OTTELUN_MUISTIINPANO_ON(folder_))
        std::fputs("ravelo-data: note: a change of the match list and team file is unfinished; "
                   "Ravelo completes it at its next change or start\n",
                   stderr);
}

// Returned, not thrown, so that the caller's own throw shows where its path ends. The text in then
// is joined on as it stands and must bring its own ": ".
Failure unreadable(const LajinTiedot& league, const std::string& file, std::string_view then) {
    return Failure(FILES_REFUSE, "cannot read " + league.kerrottu(file) + std::string(then));
}

// Unlike then in unreadable(), nothing_done comes without a leading ": ", which the messages here
// put in themselves.
std::string refusal(Kirjaus k, const LajinTiedot& league, std::string_view nothing_done) {
    const std::string list = league.kerrottu(league.otteluluettelo);
    const std::string teams = league.kerrottu(league.joukkuetiedosto);
    const std::string nothing(nothing_done);
    switch (k) {
    case Kirjaus::kirjattu:
        return {};
    case Kirjaus::ottelu_kesken:
        return "an unfinished change of the match list and team file cannot be completed (is the "
               "disk full?): " +
               nothing;
    case Kirjaus::joukkueet_ei_luettu:
        return "cannot read " + teams + ": " + nothing;
    case Kirjaus::joukkue_puuttuu:
        return "a team of the change is not in " + teams + ": " + nothing;
    case Kirjaus::ei_mahdu:
        return "the change would take a statistic out of -999...9999: " + nothing;
    case Kirjaus::lista_vain_luettava:
        return list + " is read-only: " + nothing;
    case Kirjaus::joukkueet_vain_luettava:
        return teams + " is read-only: " + nothing;
    case Kirjaus::lista_ei_kirjoitettu:
        return "cannot write " + list + " (is the disk full?): " + nothing;
    case Kirjaus::joukkueet_ei_kirjoitettu:
        return "cannot write " + teams + " (is the disk full?): " + nothing;
    case Kirjaus::muistiinpano_ei_kirjoitettu:
        return "cannot write the note DATA/OTTELU.KES (is the disk full?): " + nothing;
    // The list has already been replaced, so nothing_done would be untrue here and is left out;
    // the same holds for muisti_loppui, where files may have been put in place.
    case Kirjaus::tilastot_kesken:
        return list + " is changed, but " + teams +
               " could not be written yet: ravelo or ravelo-data completes its statistics at the "
               "next change or start";
    case Kirjaus::muisti_loppui:
        return "out of memory while the files were put in place: the next change or start "
               "completes or undoes it";
    }
    // Empty text means that the change was made, so a new value of Kirjaus needs a case of its own
    // above or it would pass for success.
    return {};
}

std::string read_list(const LajinTiedot& league, std::string_view then) {
    std::optional<std::string> list = LUE_LISTA(league.otteluluettelo);
    if (!list)
        throw unreadable(league, league.otteluluettelo, then);
    // Moved out of the optional, which ends here anyway; returning *list would copy the whole
    // match list.
    return std::move(*list);
}

std::string read_team_file(const LajinTiedot& league, std::string_view then) {
    std::optional<std::string> file = LUE_JOUKKUETIEDOSTO(league.joukkuetiedosto);
    if (!file)
        throw unreadable(league, league.joukkuetiedosto, then);
    return std::move(*file);
}

LajinTiedot Session::league(std::string_view argument) const {
    // An argument that is no number from 1 to 32767 leaves this empty and can still match as a
    // file name or a name.
    const std::optional<long long> numero = platform::parse_integer(argument, 1, 32767);
    // Throws for a character outside code page 437, so such an argument is refused for the
    // character before the catalogue is searched.
    const std::string nimi = cp437(argument, "the league");
    // The catalogue's entries name the league; only its team file is read.
    for (const Laji* l : KAIKKI_LAJIT(folder_.luettelo))
        if ((numero && l->numero == *numero) || l->tiedostonimi == KIRJOITETTUNA(nimi) ||
            l->nimi == nimi || l->nimi == KIRJOITETTUNA(nimi))
            if (std::optional<LajinTiedot> t = LAJIN_TIEDOT(folder_, l->numero))
                return std::move(*t);
    throw Failure(USAGE, "no league " + std::string(argument) +
                             " (ravelo-data leagues lists them by number, file name and name)");
}

std::string Session::team(const LajinTiedot& league, std::string_view argument) const {
    std::optional<std::string> typed = in_cp437(argument);
    // When the text does not fit code page 437, typed stays empty and the imported form alone is
    // tried.
    if (typed)
        typed = KIRJOITETTUNA(*typed);
    const std::string imported = as_team_name(argument);
    const std::vector<Joukkue> joukkueet = LUE_JOUKKUEET(league.joukkuetiedosto);
    // The order matters: the typed form is held against the whole team file before the imported
    // one, so a team that matches as typed wins over one that matches only after shortening.
    const std::string* const nimet[] = {typed ? &*typed : nullptr, &imported};
    for (const std::string* nimi : nimet)
        if (nimi != nullptr && !nimi->empty())
            for (const Joukkue& j : joukkueet)
                if (j.nimi == *nimi)
                    return *nimi;
    // An empty typed is unequal to every string, so the imported name is also mentioned when the
    // text had no typed form.
    const bool other = !imported.empty() && imported != typed;
    throw Failure(USAGE,
                  "no team " + (typed ? utf8(*typed) : std::string(argument)) + " in " +
                      utf8(league.nimi) +
                      (other ? " (nor " + utf8(imported) + ", the name as import makes it)" : ""));
}

std::string utf8(std::string_view text) { return platform::cp437::to_utf8(text); }

// The text in what opens the message, as in: the league "..." holds a character that the files
// cannot hold.
std::string cp437(std::string_view text, std::string_view what) {
    std::optional<std::string> bytes = in_cp437(text);
    if (!bytes)
        throw Failure(USAGE, std::string(what) + " \"" + std::string(text) +
                                 "\" holds a character that the files cannot hold");
    return std::move(*bytes);
}

std::vector<LajinTiedot> Session::all_leagues() const {
    std::vector<LajinTiedot> leagues;
    // An entry for which LAJIN_TIEDOT gives nothing is left out, and the order of KAIKKI_LAJIT is
    // kept.
    for (const Laji* l : KAIKKI_LAJIT(folder_.luettelo))
        if (std::optional<LajinTiedot> t = LAJIN_TIEDOT(folder_, l->numero))
            leagues.push_back(std::move(*t));
    return leagues;
}

} // namespace ravelo_data
