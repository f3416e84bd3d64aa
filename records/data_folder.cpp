#include "records/data_folder.h"

#include <system_error>
#include <utility>

std::string DATAPOLKU(std::string_view tiedostonimi) {
    std::string polku = DATA_KANSIO;
    polku += '\\';
    polku += tiedostonimi;
    return polku;
}

namespace {

std::filesystem::path ABSOLUUTTINEN(const std::filesystem::path& juuri) {
    std::error_code virhe;
    std::filesystem::path p = std::filesystem::absolute(juuri, virhe);
    if (virhe)
        p = juuri;
    // Without a "." or ".." or a trailing "/" of its own, so that the paths
    // below it read as the folder's.
    p = p.lexically_normal();
    if (p.has_relative_path() && !p.has_filename())
        p = p.parent_path();
    return p;
}

} // namespace

Kansio::Kansio(const std::filesystem::path& juuri) : juuri_(ABSOLUUTTINEN(juuri)) {
    data_ = polku(DATA_KANSIO);
    lukkotiedosto_ = datapolku("RVLO110.LCK");
    lajiluettelo_ = datapolku("LAJIT.CFG");
    lajimuistiinpano_ = datapolku("LAJIT.KES");
    ottelumuistiinpano_ = datapolku("OTTELU.KES");
    asetustiedosto_ = polku(".\\RVLO110.CFG");
}

Kansio::Kansio(Kansio&&) noexcept = default;
Kansio& Kansio::operator=(Kansio&&) noexcept = default;
Kansio::~Kansio() = default;

std::string Kansio::polku(std::string_view dos_polku) const {
    // No file named is no file here either.
    if (dos_polku.empty())
        return {};
    const std::string suhteellinen = platform::files::host_path(dos_polku);
    if (suhteellinen == ".")
        return juuri_.string();
    return (juuri_ / suhteellinen).string();
}

std::string Kansio::datapolku(std::string_view tiedostonimi) const {
    return polku(DATAPOLKU(tiedostonimi));
}

std::string KERROTTU_POLKU(const std::filesystem::path& juuri, std::string_view polku) {
    const std::string alku = juuri.string() + (juuri.string().ends_with('/') ? "" : "/");
    if (polku.starts_with(alku) && polku.size() > alku.size())
        return std::string(polku.substr(alku.size()));
    return std::string(polku);
}

std::string Kansio::dos_polku(std::string_view polku) const {
    const std::string alku = data_ + '/';
    if (polku.starts_with(alku)) {
        const std::string_view nimi = polku.substr(alku.size());
        if (!nimi.empty() && nimi.find('/') == std::string_view::npos)
            return DATAPOLKU(nimi);
    }
    return std::string(polku);
}

bool Kansio::lukitse() {
    lukko_ = std::make_unique<platform::files::InstanceLock>(lukkotiedosto_);
    varattu_ = lukko_->taken();
    if (!lukko_->held())
        lukko_.reset();
    return lukko_ != nullptr;
}

void Kansio::vapauta() { lukko_.reset(); }

bool LUO_TIEDOSTO(std::string_view luotava_tiedosto) {
    platform::files::Replacement tyhja(luotava_tiedosto);
    return tyhja.commit();
}
