// The track laws every pilot flies by, whatever aircraft it flies: bank for a ground track, and
// the track that joins a centre line.
#pragma once

namespace simulator::world {

// The bank (right positive) that turns the ground track onto the track asked for.
double BankForTrack(double desiredTrackDeg, double groundTrackDeg, double limitDeg);

// The track that joins the line `offsetM` right of a centre line from `crossM` right of it,
// at most 30 degrees across it.
double JoiningTrack(double courseDeg, double crossM, double offsetM);

} // namespace simulator::world
