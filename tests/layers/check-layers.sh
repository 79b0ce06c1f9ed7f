#!/bin/sh
# Keeps the two layers apart. Fails when a file under <src>/core includes a
# header of src/gui or of a Qt module that needs a window system, or when a
# core test executable loads such a Qt library.
#
#   check-layers.sh <src folder> <Qt include folder> [core test executable...]
set -u
src=$1
qt_include=$2
shift 2

# Qt modules the logic must not use.
window_modules="QtGui QtWidgets QtOpenGL QtOpenGLWidgets QtWebEngineCore QtWebEngineWidgets QtWebEngineQuick \
QtWebChannel QtQuick QtQml QtMultimedia QtMultimediaWidgets QtSvg QtSvgWidgets QtPrintSupport"

faults=0
fault() {
    echo "layers: $1"
    faults=$((faults + 1))
}

if [ ! -d "$src/core" ]; then
    echo "layers: no folder $src/core"
    exit 2
fi
if [ ! -d "$qt_include/QtCore" ]; then
    echo "layers: no Qt headers in $qt_include"
    exit 2
fi

# Every #include of every core file, as "file<TAB>header", the header with its
# quotes or angle brackets.
includes=$(find "$src/core" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | sort |
    while IFS= read -r file; do
        sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\([<"][^>"]*[>"]\).*/\1/p' "$file" |
            while IFS= read -r header; do printf '%s\t%s\n' "${file#"$src"/}" "$header"; done
    done)

tab=$(printf '\t')
while IFS="$tab" read -r file header; do
    [ -n "$file" ] || continue
    name=${header#?}
    name=${name%?}
    case "$name" in
    gui/* | */gui/* | ../gui/* | ../../gui/*)
        fault "$file includes $header, a header of the GUI layer"
        continue
        ;;
    esac
    case "$header" in
    \<*) ;;
    *) continue ;;
    esac
    module=${name%%/*}
    if [ "$module" != "$name" ]; then
        # <QtGui/QColor>: the module is named.
        for m in $window_modules; do
            [ "$module" = "$m" ] && fault "$file includes $header, a header of $m"
        done
        continue
    fi
    # <QColor>, <qcolor.h>: find the module that holds it.
    for m in $window_modules; do
        if [ -f "$qt_include/$m/$name" ]; then
            fault "$file includes $header, a header of $m"
            break
        fi
    done
done <<EOF_INCLUDES
$includes
EOF_INCLUDES

for exe in "$@"; do
    if [ ! -x "$exe" ]; then
        fault "no test executable $exe"
        continue
    fi
    loaded=$(ldd "$exe" | grep -o 'libQt6\(Gui\|Widgets\|OpenGL\|WebEngine\|Quick\|Qml\|Multimedia\|Svg\|PrintSupport\)[A-Za-z]*\.so' | sort -u)
    for lib in $loaded; do
        fault "$(basename "$exe") loads $lib"
    done
done

if [ "$faults" -ne 0 ]; then
    echo "layers: $faults layering faults"
    exit 1
fi
echo "layers: core includes and core test executables are free of the GUI layer"
