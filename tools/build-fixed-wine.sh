#!/usr/bin/env bash
# Builds a private Wine whose X11 driver shows OpenGL child windows, and
# caches it outside the clone, once per machine and Wine version.
#
#   tools/build-fixed-wine.sh
#
# Debian 12's Wine (8.0~repack-4) leaves every GL child window black on
# screen: a Debian patch (debian/patches/warnings/uninitialized-variables.patch)
# changed X11DRV_GetDC so that a child window's device context gets X
# drawable 0 instead of its top-level window's, and Wine copies the child's
# GL pixels there. This script rebuilds only that driver (winex11.so) from
# Debian's own source package with the function as Wine has it upstream, and
# with a second fix: the driver resizes a GL window's X window through one
# X connection and OpenGL reads the window's size through another, so a GL
# child window drew its first frame (and the first frame after every resize)
# at the size it had before; the driver now waits until the X server has
# the new size. It assembles a Wine tree that uses that driver:
#   - the installed Wine's files are symbolic links into /usr;
#   - wine64 and ntdll.so are copies, because Wine finds its other files
#     relative to where those two really are;
#   - the rebuilt winex11.so replaces the installed one.
# Nothing under /usr and nothing of the system's apt configuration changes:
# the source package comes through a private apt source list. Building takes
# about 4 minutes on 2 cores; the result goes to
# ${XDG_CACHE_HOME:-~/.cache}/zam/wine-VERSION/ (tools/wine-paths.sh --tree).
#
# When the installed Wine is another version, this says so and does nothing:
# the tools then use the system's Wine.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
fixed_for="8.0~repack-4"
jobs=${ZAM_JOBS:-2}

version=$(dpkg-query -W -f='${Version}' wine64 2>/dev/null || true)
if [ "$version" != "$fixed_for" ]; then
    echo "build-fixed-wine: WARNING: the installed Wine is '${version:-none}', the fix is for $fixed_for;" >&2
    echo "build-fixed-wine: WARNING: using the system's Wine (GL child windows may stay black on screen)." >&2
    exit 0
fi

tree=$("$root/tools/wine-paths.sh" --tree)
if "$root/tools/wine-paths.sh" --fixed; then
    echo "build-fixed-wine: the fixed Wine is ready in $tree"
    exit 0
fi

work=$tree.build
log=$work/build.log
rm -rf "$work" "$tree.new"
mkdir -p "$work"
: >"$log"
start=$(date +%s)
step=0
progress() { step=$((step + 1)); printf 'build-fixed-wine [%d/8, %ds]: %s\n' "$step" $(($(date +%s) - start)) "$*"; }
fail() {
    echo "build-fixed-wine: FAILED: $*; the last lines of $log:" >&2
    tail -n 20 "$log" >&2
    exit 1
}
echo "build-fixed-wine: building Wine $version with GL child windows shown (about 4 minutes; log: $log)"

progress "installing the build dependencies"
# What configure needs to give the driver the same features as Debian's
# (each X extension and GL and Vulkan are found here and loaded at run time),
# and the generators of the files the repack leaves out.
deps=(dpkg-dev patch xz-utils gcc make autoconf autotools-dev flex bison perl python3 pkg-config
      libxml-libxml-perl khronos-api libx11-dev libxext-dev libxrender-dev libxi-dev libxrandr-dev
      libxcursor-dev libxinerama-dev libxxf86vm-dev libxcomposite-dev libxfixes-dev libgl-dev
      libvulkan-dev)
missing=()
for p in "${deps[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Configure wants a mingw-w64 C compiler; tools/setup.sh's posix one will do
# (installing another flavour would switch the system's default compiler).
command -v x86_64-w64-mingw32-gcc >/dev/null || missing+=(gcc-mingw-w64-x86-64-posix)
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    echo "  installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >>"$log" 2>&1 ||
        { $SUDO apt-get update -qq >>"$log" 2>&1 &&
          $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >>"$log" 2>&1; } ||
        fail "could not install the build dependencies"
fi

progress "fetching Debian's source package wine=$version (private apt source list)"
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
apt-get "${apt_opts[@]}" update >>"$log" 2>&1 || fail "apt-get update with the private source list"
(cd "$work" && apt-get "${apt_opts[@]}" source --download-only "wine=$version") >>"$log" 2>&1 ||
    fail "apt-get source wine=$version"
dpkg-source -x "$work"/wine_*.dsc "$work/wine" >>"$log" 2>&1 || fail "unpacking the source package"
src=$work/wine
cd "$src"

progress "restoring X11DRV_GetDC's drawable for child windows"
# Upstream's logic: a child window draws into the first ancestor that has an
# X drawable, offset to it; when there is none, into its top-level window.
patch -p1 >>"$log" 2>&1 <<'EOF' || fail "the fix does not apply"
--- a/dlls/winex11.drv/window.c
+++ b/dlls/winex11.drv/window.c
@@ -2364,14 +2364,11 @@
     }
     else
     {
-        Drawable top_window = X11DRV_get_whole_window( top );
-        escape.drawable = top_window;
-
         /* find the first ancestor that has a drawable */
         for (parent = hwnd; parent && parent != top; parent = NtUserGetAncestor( parent, GA_PARENT ))
             if ((escape.drawable = X11DRV_get_whole_window( parent ))) break;
 
-        if (escape.drawable != top_window)
+        if (escape.drawable)
         {
             POINT pt = { 0, 0 };
             NtUserMapWindowPoints( 0, parent, &pt, 1 );
@@ -2379,6 +2376,7 @@
             OffsetRect( &escape.dc_rect, pt.x, pt.y );
             if (flags & DCX_CLIPCHILDREN) escape.mode = ClipByChildren;
         }
+        else escape.drawable = X11DRV_get_whole_window( top );
     }
 
     NtGdiExtEscape( hdc, NULL, 0, X11DRV_ESCAPE, sizeof(escape), (LPSTR)&escape, 0, NULL );
EOF

progress "resizing GL windows before OpenGL can read their size"
# A window's GL drawable is an X window of its own (the "client window"),
# which the driver moves and resizes through the thread's X connection and
# without waiting, while OpenGL (Mesa) reads its size through the driver's
# other connection as soon as the application uses the context after the
# resize (a resize handler sets its viewport at once). So OpenGL read the
# old size (for a canvas laid out after its pixel format was set, the size
# it had before the layout) and kept it until the next buffer swap: that
# frame was drawn at the old size and never shown. Waiting for the X server after a
# size change makes the new size the one OpenGL reads; it costs one round
# trip per resize, and only windows with a GL or Vulkan drawable have a
# client window.
patch -p1 >>"$log" 2>&1 <<'EOF' || fail "the resize fix does not apply"
--- a/dlls/winex11.drv/window.c
+++ b/dlls/winex11.drv/window.c
@@ -1417,6 +1417,7 @@
         TRACE( "setting client win %lx pos %d,%d,%dx%d changes=%x\n",
                data->client_window, changes.x, changes.y, changes.width, changes.height, mask );
         XConfigureWindow( data->display, data->client_window, mask, &changes );
+        if (mask & (CWWidth | CWHeight)) XSync( data->display, False );
     }
 }
 
EOF

progress "generating the files Debian's repack leaves out (as debian/rules does)"
{
    ./debian/scripts/generate server/trace.generated make_requests
    ./debian/scripts/generate server/request.generated make_requests
    ./tools/make_requests
    (cd dlls/opengl32 && ./make_opengl)
    (cd dlls/winevulkan && ./make_vulkan -x /usr/share/vulkan/registry/vk.xml)
    ln -sf /usr/share/misc/config.sub tools
    ln -sf /usr/share/misc/config.guess tools
    grep -E '^\s+ln -sf \.\./\.\./' debian/rules | sed 's/^\s*//' | sh -e
    # The Unicode tables (tools/make_unicode) take minutes and the driver does
    # not use them; the makefile generator only needs every listed source to
    # exist, so the missing ones become empty files.
    perl -e '
        for my $mf (@ARGV) {
            open my $fh, "<", $mf or die; local $/; my $text = <$fh>; $text =~ s/\\\n/ /g;
            (my $dir = $mf) =~ s{/?Makefile\.in$}{}; $dir = "." if $dir eq "";
            my ($parent) = $text =~ /^\s*PARENTSRC\s*=\s*(\S+)/m;
            while ($text =~ /^\s*(?:\w*_SRCS|SOURCES)\s*=(.*)$/mg) {
                for my $f (split " ", $1) {
                    my $path = "$dir/$f";
                    next if -e $path || (defined $parent && -e "$dir/$parent/$f");
                    open my $out, ">", $path or die "$path: $!"; close $out;
                }
            }
        }' $(find . -name Makefile.in -not -path './debian/*')
    autoreconf -f
} >>"$log" 2>&1 || fail "generating the sources"

progress "configuring (about a minute)"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all,-fortify,-stackprotector,-format optimize=-lto"
export DEB_CFLAGS_MAINT_APPEND="-Wno-array-bounds -Wno-unused-function -Wno-format"
./configure --enable-win64 --with-mingw --without-oss --without-sane --without-netapi --disable-tests \
    --enable-silent-rules \
    --libdir=/usr/lib/x86_64-linux-gnu/wine --bindir=/usr/lib/wine --mandir=/usr/share/man \
    --includedir=/usr/include/wine --datarootdir=/usr/share/wine \
    LDFLAGS="" CFLAGS="$(dpkg-buildflags --get CFLAGS)" >>"$log" 2>&1 || fail "configure"

progress "building winex11.so with $jobs jobs (the build tools first; a dot per 20 steps)"
# The driver links against ntdll.so and win32u.so: the installed ones stand
# in for them, so only the build tools and the driver itself are compiled.
unix=/usr/lib/x86_64-linux-gnu/wine/x86_64-unix
ln -sf "$unix/ntdll.so" dlls/ntdll/ntdll.so
ln -sf "$unix/win32u.so" dlls/win32u/win32u.so
set +e
make -j "$jobs" -o dlls/ntdll/ntdll.so -o dlls/win32u/win32u.so dlls/winex11.drv/winex11.so 2>&1 |
    tee -a "$log" | awk '{ if (++n % 20 == 0) { printf "."; fflush() } } END { printf "\n" }'
make_status=${PIPESTATUS[0]}
set -e
[ "$make_status" -eq 0 ] && [ -f dlls/winex11.drv/winex11.so ] || fail "building winex11.so"

progress "assembling the Wine tree in $tree"
new=$tree.new
mkdir -p "$new/lib/wine" "$new/lib/x86_64-linux-gnu/wine/x86_64-unix" "$new/share"
for f in /usr/lib/wine/*; do ln -s "$f" "$new/lib/wine/"; done
for d in /usr/lib/x86_64-linux-gnu/wine/*; do
    [ "$(basename "$d")" = x86_64-unix ] || ln -s "$d" "$new/lib/x86_64-linux-gnu/wine/"
done
for f in "$unix"/*; do ln -s "$f" "$new/lib/x86_64-linux-gnu/wine/x86_64-unix/"; done
ln -s /usr/share/wine "$new/share/wine"
rm "$new/lib/wine/wine64" "$new/lib/x86_64-linux-gnu/wine/x86_64-unix/ntdll.so" \
   "$new/lib/x86_64-linux-gnu/wine/x86_64-unix/winex11.so"
cp /usr/lib/wine/wine64 "$new/lib/wine/wine64"
cp "$unix/ntdll.so" "$new/lib/x86_64-linux-gnu/wine/x86_64-unix/ntdll.so"
cp dlls/winex11.drv/winex11.so "$new/lib/x86_64-linux-gnu/wine/x86_64-unix/winex11.so"
"$root/tools/wine-paths.sh" --stamp >"$new/complete"
rm -rf "$tree"
mv "$new" "$tree"
cd /
rm -rf "$work"
echo "build-fixed-wine: done in $(($(date +%s) - start)) s: $tree"
