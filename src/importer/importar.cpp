#include "importer/importar.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "core/codificacion.h"
#include "core/directorios.h"
#include "core/ficheros.h"
#include "importer/catalogo.h"
#include "importer/hora_solar.h"
#include "locations/ciudad.h"

namespace orvena::importacion {

namespace {

constexpr std::size_t kLargoCampo = 49;

// A number for a catalogue field: up to four decimals, trailing zeros dropped,
// always with a point (the catalogue reader takes either separator).
std::string Numero(double v, int decimales = 4) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimales, v);
    std::string s = b;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

// Catalogue fields are comma-separated and the reader skips blanks after a
// comma: commas inside a text become blanks, and leading blanks go.
std::string TextoCampo(std::string s) {
    std::replace(s.begin(), s.end(), ',', ' ');
    std::size_t p = s.find_first_not_of(" \t");
    return p == std::string::npos ? std::string() : s.substr(p);
}

std::string NombreFichero(const std::string& ruta) {
    return std::filesystem::path(ruta).filename().string();
}

}  // namespace

double AltitudDePresion(double presion) {
    return 44330.8 * (1 - std::pow(presion / 101325, 0.190263));
}

Instalacion Instalacion::Actual() {
    const Directorios& d = Directorios::Instancia();
    return {d.RutaMET("LocalidadesCC"), d.RutaEXE("GDR.TXT"), d.RutaMET("")};
}

EpwPreparado PrepararEpw(const std::string& ruta, const OpcionesImportacion& op) {
    EpwPreparado r;
    r.ruta = ruta;
    r.informe.fichero = NombreFichero(ruta);
    std::string bytes, motivo;
    if (!LeerBytes(ruta, bytes, &motivo)) {
        r.informe.errores.push_back({0, 0, 0, motivo});
        return r;
    }
    DatosEpw datos;
    if (!LeerEpw(bytes, datos, r.informe)) return r;
    if (op.husoHorario) datos.cabecera.husoHorario = *op.husoHorario;
    // An elevation that the station pressure contradicts is kept (the
    // pressure may be a filled-in constant) but reported.
    if (op.altitud) {
        datos.cabecera.altitud = *op.altitud;
    } else {
        double media = 0;
        for (float p : datos.Columna(ColumnaEpw::Presion)) media += p;
        media /= kHorasAno;
        double z = AltitudDePresion(media);
        if (std::fabs(z - datos.cabecera.altitud) > kDiscrepanciaAltitud) {
            char b[240];
            std::snprintf(b, sizeof b,
                          "la altitud de la cabecera (%.0f m) no concuerda con la presión media de "
                          "la estación (%.0f Pa, propia de unos %.0f m); si es errónea, indique "
                          "la buena con --altitud",
                          datos.cabecera.altitud, media, z);
            r.informe.avisos.push_back({1, 1, 10, b});
        }
    }
    r.cabecera = datos.cabecera;
    r.localidad = TextoCampo(op.nombre.empty() ? datos.cabecera.ciudad : op.nombre);
    if (r.localidad.empty() || r.localidad == "unknown") {
        r.informe.errores.push_back(
            {1, 1, 2, "la línea LOCATION no da el nombre de la localidad; indíquelo con --nombre"});
        return r;
    }
    r.provincia = TextoCampo(op.provincia.empty() ? r.localidad : op.provincia);
    // The catalogue's fields hold at most 49 bytes in its code page.
    for (const auto& [texto, que] :
         {std::pair{&r.localidad, "localidad"}, std::pair{&r.provincia, "provincia"}})
        if (HaciaFichero(*texto).size() > kLargoCampo) {
            r.informe.errores.push_back({0, 0, 0,
                                         std::string("el nombre de la ") + que + " «" + *texto +
                                             "» pasa de " + std::to_string(kLargoCampo) +
                                             " caracteres"});
            return r;
        }
    r.zona = op.zona.empty() ? "INTERIOR" : op.zona;
    r.factorMuestra = op.factorMuestra > 0 ? op.factorMuestra
                      : datos.cabecera.anosFuente > 0
                          ? static_cast<float>(datos.cabecera.anosFuente)
                          : 10.0f;
    SerieHoraria serie = ConvertirAHoraSolar(datos);
    // Some exporters stamp the irradiation off its hours; the data are kept
    // as they are, but the user is told.
    double centro = CentroRadiacionDespejada(serie);
    if (std::isfinite(centro) && std::fabs(centro - 12) > kDesfaseTolerado) {
        char b[200];
        std::snprintf(b, sizeof b,
                      "la radiación de los días despejados se centra a las %.2f h solares y no "
                      "a mediodía: el fichero la tiene desplazada %+.2f h",
                      centro, centro - 12);
        std::string aviso = b;
        // Off by whole hours: the stamps are those of another time zone
        // (solar time comes out late by the zone error).
        double horas = std::round(centro - 12);
        if (horas != 0 && std::fabs(centro - 12 - horas) < 0.2) {
            std::snprintf(b, sizeof b, "; ¿huso horario erróneo? pruebe --huso %g",
                          datos.cabecera.husoHorario + horas);
            aviso += b;
        }
        r.informe.avisos.push_back({0, 0, 14, aviso});
    }
    r.resumen = Resumir(serie);
    Emplazamiento lugar{datos.cabecera.latitud, datos.cabecera.longitud, datos.cabecera.altitud};
    std::string titulo = r.localidad + " (" + datos.cabecera.pais + "), hora solar; de " +
                         r.informe.fichero + " (" + datos.cabecera.fuente + ")";
    r.textoHorario = TextoFicheroHorario(serie, lugar, titulo);
    return r;
}

std::vector<EpwPreparado> PrepararEnParalelo(const std::vector<std::string>& rutas,
                                             const OpcionesImportacion& op) {
    std::vector<EpwPreparado> r(rutas.size());
    std::size_t hilos = std::max(1u, std::thread::hardware_concurrency());
    hilos = std::min(hilos, rutas.size());
    // A fixed pool of workers taking the next file in turn.
    std::atomic<std::size_t> siguiente{0};
    std::vector<std::future<void>> tareas;
    for (std::size_t h = 0; h < hilos; ++h)
        tareas.push_back(std::async(std::launch::async, [&] {
            for (std::size_t i; (i = siguiente++) < rutas.size();) r[i] = PrepararEpw(rutas[i], op);
        }));
    for (auto& t : tareas) t.get();
    return r;
}

bool Instalar(const Instalacion& ins, const std::vector<EpwPreparado>& preparados,
              std::vector<Instalado>& instalados, std::string* motivo) {
    namespace fs = std::filesystem;
    instalados.clear();
    auto leer = [&](const std::string& ruta, std::string& bytes, bool& existia) {
        std::error_code ec;
        existia = fs::exists(ruta, ec);
        if (!existia) return true;
        return LeerBytes(ruta, bytes, motivo);
    };
    std::string bytesCatalogo, bytesGdr;
    bool habiaCatalogo = false, habiaGdr = false;
    if (!leer(ins.localidades, bytesCatalogo, habiaCatalogo) || !leer(ins.gdr, bytesGdr, habiaGdr))
        return false;

    Catalogo catalogo(DesdeFichero(bytesCatalogo));
    std::vector<RegistroGDR> registros;
    std::map<std::string, std::string> ficheros;  // destination, contents (the last wins)
    std::set<std::pair<std::string, std::string>> cortasNuevas;  // (short name, locality)
    for (const auto& p : preparados) {
        if (!p.Aceptado()) continue;
        Instalado inst;
        inst.localidad = p.localidad;
        inst.corta = catalogo.CortaDe(p.localidad);
        inst.reemplazado = !inst.corta.empty();
        if (inst.corta.empty()) {
            std::string base = NombreCorto(p.localidad);
            inst.corta = base;
            auto ocupada = [&](const std::string& c) {
                if (catalogo.CortaOcupada(c, p.localidad)) return true;
                for (const auto& [corta, loc] : cortasNuevas)
                    if (corta == c && loc != p.localidad) return true;
                return false;
            };
            for (int k = 2; ocupada(inst.corta); ++k) inst.corta = base + std::to_string(k);
        }
        cortasNuevas.insert({inst.corta, p.localidad});
        // A locality already in the catalogue keeps its weather file.
        inst.fichero = inst.reemplazado ? catalogo.FicheroDe(p.localidad) : std::string();
        if (!FicheroMeteoSeguro(inst.fichero) || inst.fichero.size() < 5) {
            std::string pais = NombreCorto(p.cabecera.pais);
            if (pais == "Localidad" || pais == "Unknown") pais.clear();
            inst.fichero = (pais.empty() ? "" : pais + "_") + inst.corta + ".met";
        }
        const std::string base =
            inst.fichero.size() > 4 && inst.fichero.compare(inst.fichero.size() - 4, 4, ".met") == 0
                ? inst.fichero.substr(0, inst.fichero.size() - 4)
                : inst.fichero;

        const CabeceraEpw& c = p.cabecera;
        catalogo.Poner({p.localidad, inst.corta, p.provincia, TextoCampo(c.pais), p.localidad,
                        inst.fichero, Numero(c.latitud), Numero(c.longitud),
                        Numero(15 * c.husoHorario), Numero(c.altitud, 1), "0"});
        RegistroGDR g;
        g.corta = inst.corta;
        g.zona = p.zona;
        g.latitud = static_cast<float>(c.latitud);
        g.longitud = static_cast<float>(c.longitud);
        g.altitud = static_cast<float>(c.altitud);
        g.factorMuestra = p.factorMuestra;
        g.valores = p.resumen;
        registros.push_back(g);

        ficheros[ins.meteo + inst.fichero] = p.textoHorario;
        std::string cab;
        for (const auto& l : c.lineas) cab += HaciaFichero(l) + "\r\n";
        ficheros[ins.meteo + base + ".cab"] = cab;
        instalados.push_back(inst);
    }
    if (instalados.empty()) return true;

    // The new hourly files are written beside their targets first and only
    // renamed into place once both catalogues are written.
    std::error_code ec;
    fs::create_directories(ins.meteo.empty() ? "." : ins.meteo, ec);
    std::vector<std::string> temporales;
    auto deshacer = [&] {
        for (const auto& t : temporales) fs::remove(t, ec);
    };
    for (const auto& [destino, contenido] : ficheros) {
        std::string temporal = destino + ".importando";
        if (!EscribirAtomico(temporal, contenido, motivo)) {
            deshacer();
            return false;
        }
        temporales.push_back(temporal);
    }
    if (!EscribirAtomico(ins.gdr, ReemplazarRegistrosGDR(bytesGdr, registros), motivo)) {
        deshacer();
        return false;
    }
    if (!EscribirAtomico(ins.localidades, HaciaFichero(catalogo.Texto()), motivo)) {
        if (habiaGdr)
            EscribirAtomico(ins.gdr, bytesGdr);
        else
            fs::remove(ins.gdr, ec);
        deshacer();
        return false;
    }
    std::size_t i = 0;
    for (const auto& f : ficheros) {
        fs::rename(temporales[i++], f.first, ec);
        if (ec) {
            if (motivo) *motivo = "no se puede reemplazar " + f.first + ": " + ec.message();
            deshacer();
            return false;
        }
    }
    return true;
}

}  // namespace orvena::importacion
