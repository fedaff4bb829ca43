; The per-user installer: the programs and README.txt in %LOCALAPPDATA%\Programs\Lotmend,
; shortcuts in the Start menu and in Send to, .sim files opening in the window, and an entry in
; Apps & features; no administrator. cmake/WindowsPackage.cmake builds it:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0.0 -DPUBLISHER=... -DCOPYRIGHT=...
;     -DPROGRAMS=<folder of lotmend.exe, lotmend-clean.exe, README.txt> -DICON=lotmend.ico
;     -DOUTFILE=Lotmend-1.0.0.0-setup.exe Setup.nsi
Unicode true
Target amd64-unicode
; Its manifest asks for no elevation: everything it writes belongs to the user.
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh

!define PROGID "Lotmend.sim"
!define CLASSES "Software\Classes"
!define UNINSTALLS_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALLS_KEY}\Lotmend"
; Explorer's signal that file types changed, so that icons and "Open with" show it at once.
!define SHCNE_ASSOCCHANGED 0x08000000

Name "Lotmend"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Lotmend"
BrandingText "Lotmend ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "$(Welcome)"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$(Finished)"
!define MUI_FINISHPAGE_TEXT_LARGE
!define MUI_FINISHPAGE_RUN "$INSTDIR\lotmend.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the one for any system language but Japanese.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "Lotmend"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "Lotmend セットアップ"
VIAddVersionKey /LANG=${LANG_JAPANESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${VERSION}"

LangString Welcome ${LANG_ENGLISH} "This installs Lotmend ${VERSION} for you alone, into$\r$\n$\r$\n    $INSTDIR$\r$\n$\r$\nwith Lotmend in the Start menu and in Send to, and SIMA files (.sim) opening in Lotmend. It needs no administrator.$\r$\n$\r$\nClick Install to continue."
LangString Welcome ${LANG_JAPANESE} "Lotmend ${VERSION} を、このユーザーだけのために次のフォルダーにインストールします。$\r$\n$\r$\n    $INSTDIR$\r$\n$\r$\nスタート メニューと「送る」に Lotmend が加わり、SIMA ファイル (.sim) を Lotmend で開けるようになります。管理者の権限は要りません。$\r$\n$\r$\n[インストール] をクリックすると始めます。"
LangString Finished ${LANG_ENGLISH} "Lotmend is installed.$\r$\n$\r$\nStart it from the Start menu. To open SIMA files in it, right-click them in Explorer and choose Send to > Lotmend.$\r$\n$\r$\nTo uninstall it, go to Settings > Apps."
LangString Finished ${LANG_JAPANESE} "Lotmend をインストールしました。$\r$\n$\r$\nスタート メニューから起動できます。エクスプローラーで SIMA ファイルを右クリックして「送る」の Lotmend を選ぶと、そのファイルが入力欄に入った状態で開きます。$\r$\n$\r$\nアンインストールは [設定] の [アプリ] から行えます。"
LangString ProgramRunning ${LANG_ENGLISH} "$R0 is running. Close Lotmend (its window, and lotmend-clean.exe), then click Retry.$\r$\n$\r$\nCancel ends here, with nothing changed."
LangString ProgramRunning ${LANG_JAPANESE} "$R0 は実行中です。Lotmend (画面と lotmend-clean.exe) を終了してから [再試行] をクリックしてください。$\r$\n$\r$\n[キャンセル] を押すと、何も変更せずに終わります。"
LangString SimaFile ${LANG_ENGLISH} "SIMA file"
LangString SimaFile ${LANG_JAPANESE} "SIMA ファイル"
LangString NewerInstalled ${LANG_ENGLISH} "Lotmend $0 is installed, which is newer than this Lotmend ${VERSION}. Nothing has been changed.$\r$\n$\r$\nTo go back to ${VERSION}, first uninstall Lotmend $0 in Settings > Apps."
LangString NewerInstalled ${LANG_JAPANESE} "このバージョン (${VERSION}) より新しい Lotmend $0 がインストールされています。何も変更していません。$\r$\n$\r$\n${VERSION} に戻すには、先に [設定] の [アプリ] で Lotmend $0 をアンインストールしてください。"

; A running program can be neither replaced nor removed: the user closes it first, or cancels
; with nothing changed (a silent run cancels at once). $R0: the program's path.
!macro DefineWaitUntilClosed un
    Function ${un}WaitUntilClosed
        ${Do}
            ${IfNot} ${FileExists} "$R0"
                ${Break}
            ${EndIf}
            ClearErrors
            FileOpen $0 "$R0" a
            ${IfNot} ${Errors}
                FileClose $0
                ${Break}
            ${EndIf}
            ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" /SD IDCANCEL IDCANCEL`
                SetErrorLevel 4
                Quit
            ${EndIf}
        ${Loop}
    FunctionEnd
!macroend
!insertmacro DefineWaitUntilClosed ""
!insertmacro DefineWaitUntilClosed "un."
!macro WaitUntilProgramsClosed un
    StrCpy $R0 "$INSTDIR\lotmend.exe"
    Call ${un}WaitUntilClosed
    StrCpy $R0 "$INSTDIR\lotmend-clean.exe"
    Call ${un}WaitUntilClosed
!macroend

Function .onInit
    SetShellVarContext current
    ; A newer version stays; the same or an older one is replaced in place.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 != ""
        ${VersionCompare} "$0" "${VERSION}" $1
        ${If} $1 == 1
            MessageBox MB_OK|MB_ICONSTOP "$(NewerInstalled)" /SD IDOK
            SetErrorLevel 3
            Quit
        ${EndIf}
    ${EndIf}
FunctionEnd

Section
    !insertmacro WaitUntilProgramsClosed ""
    SetOutPath "$INSTDIR"
    File "${PROGRAMS}\lotmend.exe"
    File "${PROGRAMS}\lotmend-clean.exe"
    File "${PROGRAMS}\README.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; Send to passes the chosen files as arguments, which the window takes into its input box.
    CreateShortcut "$SMPROGRAMS\Lotmend.lnk" "$INSTDIR\lotmend.exe"
    CreateShortcut "$SENDTO\Lotmend.lnk" "$INSTDIR\lotmend.exe"

    WriteRegStr HKCU "${CLASSES}\${PROGID}" "" "$(SimaFile)"
    WriteRegStr HKCU "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\lotmend.exe,0"
    WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\lotmend.exe" "%1"'
    WriteRegNone HKCU "${CLASSES}\.sim\OpenWithProgids" "${PROGID}"
    ; Lotmend opens .sim files on a double click only when no other program is their default,
    ; for this user or for the machine.
    ReadRegStr $0 HKCU "${CLASSES}\.sim" ""
    ${If} $0 == ""
        ReadRegStr $0 HKLM "${CLASSES}\.sim" ""
    ${EndIf}
    ${If} $0 == ""
    ${OrIf} $0 == "${PROGID}"
        WriteRegStr HKCU "${CLASSES}\.sim" "" "${PROGID}"
    ${EndIf}
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Lotmend"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\lotmend.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

; Only what the installer wrote: files the user put into the folder, and the folder with
; them, stay.
Section "Uninstall"
    !insertmacro WaitUntilProgramsClosed "un."
    Delete "$INSTDIR\lotmend.exe"
    Delete "$INSTDIR\lotmend-clean.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ; The folder of per-user programs and the list of them, if Lotmend was all they held.
    RMDir "$LOCALAPPDATA\Programs"
    Delete "$SMPROGRAMS\Lotmend.lnk"
    Delete "$SENDTO\Lotmend.lnk"

    ReadRegStr $0 HKCU "${CLASSES}\.sim" ""
    ${If} $0 == "${PROGID}"
        DeleteRegValue HKCU "${CLASSES}\.sim" ""
    ${EndIf}
    DeleteRegValue HKCU "${CLASSES}\.sim\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty /ifnovalues HKCU "${CLASSES}\.sim\OpenWithProgids"
    DeleteRegKey /ifempty /ifnovalues HKCU "${CLASSES}\.sim"
    DeleteRegKey HKCU "${CLASSES}\${PROGID}"
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey /ifempty /ifnovalues HKCU "${UNINSTALLS_KEY}"
SectionEnd
