# The landing trainer's text in FlightGear's window. The gateway writes the text percent-encoded
# to /vrek/text-in (FlightGear's props server folds runs of blanks), its duration to
# /vrek/text-seconds, then counts up /vrek/text-serial; this decodes it into /vrek/text and shows
# the whole line, wrapped, for that long. Loaded at start-up from our own file: nothing on a
# socket ever runs code here.

var width = 80;
var shown = nil;

var hexDigit = func(c) {
    if (c >= `0` and c <= `9`) return c - `0`;
    if (c >= `A` and c <= `F`) return c - `A` + 10;
    if (c >= `a` and c <= `f`) return c - `a` + 10;
    return -1;
};

var decode = func(s) {
    var out = "";
    var i = 0;
    while (i < size(s)) {
        var c = s[i];
        if (c == `%` and i + 2 < size(s) and hexDigit(s[i + 1]) >= 0 and hexDigit(s[i + 2]) >= 0) {
            out ~= chr(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 3;
        } else {
            out ~= chr(c);
            i += 1;
        }
    }
    return out;
};

# Whole words to lines of at most `width` characters; a longer word keeps a line of its own.
var wrap = func(text) {
    var lines = [];
    foreach (var paragraph; split("\n", text)) {
        var line = "";
        foreach (var word; split(" ", paragraph)) {
            if (word == "") continue;
            if (line == "") {
                line = word;
            } elsif (size(line) + 1 + size(word) <= width) {
                line ~= " " ~ word;
            } else {
                append(lines, line);
                line = word;
            }
        }
        if (line != "") append(lines, line);
    }
    return lines;
};

var show = func {
    var text = decode(getprop("/vrek/text-in") or "");
    setprop("/vrek/text", text);
    var seconds = getprop("/vrek/text-seconds") or 10;
    var lines = wrap(text);
    if (shown == nil) shown = screen.window.new(nil, -60, 12, seconds);
    shown.autoscroll = seconds;
    shown.clear();
    shown.write(string.join("\n", lines), 1, 1, 1);
};

setlistener("/vrek/text-serial", func show(), 0, 1);

# The pilot program takes over a placed aircraft with its engine running: it counts up
# /vrek/engine-start, and an aircraft with its own start procedure (the c172p's autostart)
# runs it. Other aircraft start as they were.
var startEngine = func {
    if (contains(globals, "c172p") and contains(globals["c172p"], "autostart")) {
        globals["c172p"].autostart(0);
    }
};

setlistener("/vrek/engine-start", func startEngine(), 0, 0);

# A person moving a control with fgfs's keys (the arrows, Page Up/Down, the flaps keys, the
# brakes, and the trim of bindings that go through Nasal) counts up /vrek/hand-control-count, which the gateway reads in its stream: the
# pilot program then hands the controls back. Its own writes come over the props server and
# call none of these. The aircraft's own Nasal may replace some of them, so they are wrapped once
# the flight model is up.
var handMoves = ["incElevator", "incAileron", "incThrottle", "flapsDown", "elevatorTrim",
                 "aileronTrim", "rudderTrim", "applyBrakes"];
var wrapped = 0;

var countHandMove = func {
    setprop("/vrek/hand-control-count", (getprop("/vrek/hand-control-count") or 0) + 1);
};

# A function of its own for each, so each wrapper keeps its own original.
var wrapHandMove = func(name) {
    var original = controls[name];
    if (typeof(original) != "func") return;
    controls[name] = func {
        countHandMove();
        return call(original, arg);
    };
};

var wrapHandMoves = func {
    if (wrapped) return;
    wrapped = 1;
    foreach (var name; handMoves) wrapHandMove(name);
};

setprop("/vrek/hand-control-count", 0);
setlistener("/sim/signals/fdm-initialized", func(n) {
    if (n.getBoolValue()) settimer(wrapHandMoves, 1);
}, 1, 0);
