// A data folder as a value: the folder a Ravelo runs in, with DATA below it,
// where every league keeps its files. The programs open it once (ravelo in
// its start folder, ravelo-data in the folder it is given) and hand it to
// every routine that finds a file or a league, so that no routine depends
// on the working directory and two folders can be worked on side by side.
//
// The files and the notes name their files by the DOS paths the program
// always had (".\DATA\ELITSER.JOU"); a folder turns such a path into the
// host's by joining it to its root.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "records/catalogue.h"

// The data folder's DOS path, relative to the root.
inline constexpr const char* DATA_KANSIO = ".\\DATA";

// The DOS path of a file in the data folder: DATAPOLKU("ELITSER.JOU") is
// ".\DATA\ELITSER.JOU".
std::string DATAPOLKU(std::string_view tiedostonimi);

// A host path below the root juuri as the messages name it, relative to it
// the way Linux writes it ("DATA/ELITSER.LST"); any other as it is.
std::string KERROTTU_POLKU(const std::filesystem::path& juuri, std::string_view polku);

class Kansio {
  public:
    // The folder at juuri (made absolute here, so that a later change of
    // the working directory does not move it). Nothing is read or made.
    explicit Kansio(const std::filesystem::path& juuri);
    Kansio(Kansio&&) noexcept;
    Kansio& operator=(Kansio&&) noexcept;
    ~Kansio();

    const std::filesystem::path& juuri() const { return juuri_; }
    // The host path of a DOS path relative to the root: polku(".\DATA\X.JOU")
    // is "/root/DATA/X.JOU"; an empty path stays empty.
    std::string polku(std::string_view dos_polku) const;
    // The host path of a file in DATA.
    std::string datapolku(std::string_view tiedostonimi) const;
    // A host path below the root as the messages name it (KERROTTU_POLKU).
    std::string kerrottu(std::string_view polku) const { return KERROTTU_POLKU(juuri_, polku); }
    // A file of DATA by its DOS path (".\DATA\ELITSER.LST"), as the notes
    // hold it; any other path as it is.
    std::string dos_polku(std::string_view polku) const;

    // The fixed files, as host paths.
    const std::string& data() const { return data_; }
    const std::string& lukkotiedosto() const { return lukkotiedosto_; }
    const std::string& lajiluettelo() const { return lajiluettelo_; }
    const std::string& lajimuistiinpano() const { return lajimuistiinpano_; }
    const std::string& ottelumuistiinpano() const { return ottelumuistiinpano_; }
    const std::string& asetustiedosto() const { return asetustiedosto_; }

    // Takes the lock a running Ravelo holds, and ravelo-data while it
    // writes, so that one program at a time changes the folder's files. It
    // is held until vapauta() or the folder's end. False when another
    // process holds it (varattu() then tells so) or no lock can be had.
    bool lukitse();
    void vapauta();
    bool lukittu() const { return lukko_ != nullptr; }
    bool varattu() const { return varattu_; }

    // The leagues of this folder: the fixed four and the catalogue as
    // LUE_LAJILUETTELO last read it (records/catalogue.h).
    Luettelo luettelo;

  private:
    std::filesystem::path juuri_;
    std::string data_, lukkotiedosto_, lajiluettelo_, lajimuistiinpano_, ottelumuistiinpano_,
        asetustiedosto_;
    std::unique_ptr<platform::files::InstanceLock> lukko_;
    bool varattu_ = false;
};

// Creates the file empty, or empties it, as a whole new file. False when
// it could not be written.
bool LUO_TIEDOSTO(std::string_view luotava_tiedosto);
