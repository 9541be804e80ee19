// The main window's commands, once for every window layer: what the controls, the menu and the
// link's notices run, from the window's values down to the approach, weather, landing and
// analysis logic. A window draws and reads its controls; everything else happens here.
#pragma once

#include "app/MainWindow.h"
#include "simlink/LinkState.h"

#include <string>

class MainCommands : private LinkNotifier {
public:
    explicit MainCommands(MainWindow& window) : m_window(window) {}
    MainCommands(const MainCommands&) = delete;
    MainCommands& operator=(const MainCommands&) = delete;

    // Once the window's controls exist and show its values: the report list, the first
    // pattern, the airport's runways, then the link, the analysis and the logbook's notices.
    void OnInitDialog();
    // The link is joined first, so no notice is posted to a window that is gone. Once.
    void OnDestroy();

    void OnAirportChanged();
    void OnSetPosition();
    void OnLoadMetar();
    void OnSetWeather();
    void OnSaveReport();
    void OnAbout();
    void OnTest();
    // A notice the window received on its own thread.
    void OnNotify(int notice, const LandingResult& result);

private:
    int CheckedPattern() const;
    void InitReportList();
    void ShowLandingReport(const LandingResult& result);
    bool AppendReportFile(const std::string& path);
    void TellReportNotWritten(const std::string& path);
    LandingResult ReportFromList() const;

    void PostStatusNotice() override;
    void PostReportNotice(const LandingResult& result) override;

    MainWindow& m_window;
    bool m_bInitialised = false;
    bool m_bDestroyed = false;
    bool m_bReportBoxOpen = false;  // the box about an unwritten report is up
    int m_nUnwrittenWhileOpen = 0;  // reports not written since that box opened
    std::string m_strUnwrittenPath; // the report file they were for
};
