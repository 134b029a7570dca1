#!/usr/bin/env bash
# Makes the Debian package <package>_<version>_<architecture>.deb from a Linux bundle <name>.vst3 of one
# processor (amd64 from x86_64-linux, arm64 from aarch64-linux): the bundle under /usr/lib/vst3, the LV2
# bundle <name>.lv2 beside it (when the folder holds one, of the same processor) under /usr/lib/lv2, the
# copyright and changelog under /usr/share/doc, Depends from the modules' own libraries. The package's name
# is the one control names; the modules' names come from the bundle's.
#
#   bash packaging/deb/make_package.sh <bundle folder> <version> <output folder>
set -euo pipefail
bundle="$(realpath "${1:?usage: make_package.sh <bundle folder> <version> <output folder>}")"
version="${2:?make_package.sh: no version given}"
output="$(realpath -m "${3:?make_package.sh: no output folder given}")"
here="$(cd "$(dirname "$0")" && pwd)"
package=$(sed -n 's/^Package: *//p' "$here/control")
name=$(basename "$bundle" .vst3)

# The Debian architecture is the bundle's one Linux module's: its folder <processor>-linux names the processor.
folders=("$bundle"/Contents/*-linux)
if [ ${#folders[@]} -ne 1 ] || [ ! -d "${folders[0]}" ]; then
  echo "make_package.sh: $bundle must hold exactly one Contents/<processor>-linux folder" >&2
  exit 1
fi
architecture_folder=$(basename "${folders[0]}")
arch=$(dpkg-architecture -t "${architecture_folder%-linux}-linux-gnu" -qDEB_HOST_ARCH 2>/dev/null)

# The changelog says which version the package is; a release of another version needs its entry first.
changelog_version=$(dpkg-parsechangelog -l "$here/changelog" -S Version)
if [ "$changelog_version" != "$version" ]; then
  echo "make_package.sh: the build is $version, packaging/deb/changelog's latest entry $changelog_version" >&2
  exit 1
fi

# The tree dpkg-shlibdeps and dpkg-gencontrol expect: debian/control, debian/changelog, and the package's
# files in debian/<package>.
work="$output/deb"
root="$work/debian/$package"
rm -rf "$work"
mkdir -p "$root/DEBIAN" "$root/usr/lib/vst3" "$root/usr/share/doc/$package"
cp "$here/control" "$here/changelog" "$work/debian/"
cp -R "$bundle" "$root/usr/lib/vst3/"
lv2_bundle="$(dirname "$bundle")/$name.lv2"
modules=("usr/lib/vst3/$name.vst3/Contents/$architecture_folder/$name.so")
if [ -d "$lv2_bundle" ]; then
  mkdir -p "$root/usr/lib/lv2"
  cp -R "$lv2_bundle" "$root/usr/lib/lv2/"
  modules+=("usr/lib/lv2/$name.lv2/$name.so")
fi
cp "$here/copyright" "$root/usr/share/doc/$package/"
gzip -9n <"$here/changelog" >"$root/usr/share/doc/$package/changelog.gz"
# A module is loaded, never run: no file needs the executable bit.
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +

# dpkg-shlibdeps finds the modules' libraries of their own architecture through the multiarch database;
# dpkg-gencontrol writes the architecture it is told (dpkg-architecture asks the processor's compiler, CC, to
# confirm it).
(cd "$work" && dpkg-shlibdeps -Tdebian/substvars "${modules[@]/#/debian/$package/}" &&
  CC="$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)-gcc" \
    dpkg-architecture -a"$arch" -c dpkg-gencontrol -p"$package" -P"debian/$package")

(cd "$root" && find usr -type f -exec md5sum {} + | sort -k2) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/md5sums"

# The files' times are the changelog entry's, so that the same tree makes the same package.
deb="$output/${package}_${version}_${arch}.deb"
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$here/changelog" -S Timestamp) \
  dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
rm -rf "$work"
echo "$deb"
