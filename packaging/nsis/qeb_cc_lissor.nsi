; The Windows installer: the bundle into the 64-bit Common Files VST3 folder where hosts look, an uninstaller
; outside the bundle, and the entry "Apps & features" lists and removes it by.
;
;   makensis -DVERSION=<x.y.z> -DPRODUCT=<name> -DPUBLISHER=<vendor> -DBUNDLE_NAME=<bundle's name>
;            -DBUNDLE=<the Windows bundle folder> -DLICENSE=<the GPL's text> -DOUTFILE=<installer> qeb_cc_lissor.nsi
; (scripts/release.sh passes the product's identity from the build.)
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestSupportedOS all

!define BUNDLE_DIR "$COMMONFILES64\VST3\${BUNDLE_NAME}.vst3"
!define PUBLISHER_DIR "$PROGRAMFILES64\${PUBLISHER}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${BUNDLE_NAME}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "${PUBLISHER_DIR}\${PRODUCT}"
BrandingText "${PUBLISHER} ${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} installer"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "GPL-3.0-or-later"

!include "MUI2.nsh"
!include "FileFunc.nsh"

!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The uninstall entry in the registry's 64-bit view, beside the 64-bit hosts that load the bundle.
Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "CC Lissor"
  ; An older or the same version's bundle goes as a whole, so that none of its files stays in the new one.
  RMDir /r "${BUNDLE_DIR}"
  SetOutPath "$COMMONFILES64\VST3"
  File /r "${BUNDLE}"

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ${GetSize} "${BUNDLE_DIR}" "/S=0K" $0 $1 $2
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "${BUNDLE_DIR}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; What the installer made and nothing else: the VST3 folder stays, and the publisher's folder unless empty.
Section "Uninstall"
  RMDir /r "${BUNDLE_DIR}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  RMDir "${PUBLISHER_DIR}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
