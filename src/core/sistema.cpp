#include "core/sistema.h"

#include <cerrno>
#include <cstring>

namespace orvena {

std::string MotivoSistema(int codigo) {
    switch (codigo) {
        case ENOENT:
            return "no existe";
        case EACCES:
        case EPERM:
            return "no hay permiso";
        case ENOSPC:
        case EDQUOT:
            return "el disco está lleno";
        case EROFS:
            return "el sistema de ficheros es de solo lectura";
        case EISDIR:
            return "es un directorio";
        case ENOTDIR:
            return "una parte de la ruta no es un directorio";
        case ELOOP:
            return "hay un bucle de enlaces simbólicos";
        case ENAMETOOLONG:
            return "el nombre es demasiado largo";
        case EEXIST:
            return "ya existe";
        case ENOTEMPTY:
            return "el directorio no está vacío";
        case EBUSY:
            return "está en uso";
        case EMFILE:
        case ENFILE:
            return "hay demasiados ficheros abiertos";
        case EIO:
            return "error de entrada/salida del dispositivo";
        case ENOMEM:
            return "no hay memoria suficiente";
        case EFBIG:
            return "el fichero es demasiado grande";
        case EXDEV:
            return "el destino está en otro sistema de ficheros";
        default:
            break;
    }
    return "error del sistema " + std::to_string(codigo) + " (" + std::strerror(codigo) + ")";
}

std::string MotivoSistema(const std::error_code& ec) {
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return MotivoSistema(ec.value());
    return ec.message();
}

}  // namespace orvena
