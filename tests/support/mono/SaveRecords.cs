// The game's saved records as the runtime declares them: class and member names, member order
// and types are what every stored save file has.
using System;
using System.Collections.Generic;

[Serializable]
public class LevelData {
  public string name;
  public float timeMax;
  public float timeNeeded;
  public float points;
  public float bestPoints;
  public int followerAlive;
  public int followerInGoal;
  public float percentFinished;
  public int bestFollowerInGoal;
  public float bestPercentFinished;
  public bool firstTimeBeaten;
  public bool justBeaten;
}

[Serializable]
public class OverworldData {
  public string name;
  public int levelCount;
  public int levelBeaten;
  public float levelPercent;
  public float levelPoints;
  public int followerAlive;
  public int followerInGoal;
}

[Serializable]
public class PlayData {
  public Dictionary<string, LevelData> levelDataDict = new Dictionary<string, LevelData>();
  public Dictionary<string, OverworldData> overworldDataDict = new Dictionary<string, OverworldData>();
  public Dictionary<string, int> addons = new Dictionary<string, int>();
  public string currentOverworld;
  public string currentLevel;
}

[Serializable]
public class SocialDataEntity {
  public bool socialAutoLogin;
  public List<string> achievementsSent = new List<string>();
}
