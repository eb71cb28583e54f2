#pragma once
// One client object per sign-in, as a battle has its Battle. The client's
// state lives in process-wide singletons (the models, the flow, the main
// scene's state and wallet, the API's call records, the window and popup
// managers, the account and social services); each keeps its Instance() as
// the door its callers use, and enters the session as a `Part`: how it goes
// back to its start, in place, so a pointer kept to it finds it fresh.
//
// Making a session starts from clean state and ending it leaves clean
// state: a test or a tool holds a ClientSession, or calls Restart where it
// must begin again mid-way. A sign-in starts a new player on the same client
// (SignIn): the main scene's flags, every model and the game data registry
// start anew, while the windows, resources, settings and connections of the
// process stay. The battle's state is the battle's (Battle::Restart); the
// engine's state is outside it.

namespace game {

// The parts in the order a restart takes them: the windows first, while
// what they show is still there; the scene's flags before the models, as a
// sign-in has it; the flow, the scene, the models and the services below.
enum class SessionPart {
  WindowManager,
  PopupManager,
  SceneSwitcher,
  InterfaceRootLoader,
  SceneFlags,
  Models,  // every model in one pass; the ones below hold more than their Reset gives
  TutorialManager,
  TutorialDialogService,
  GameFlowController,
  BattleStatsModel,
  PlayerData,
  BaseLayout,
  BootstrapService,
  FileDownloader,
  ScreenFader,
  TimedGiftModel,
  BattleSetup,
  ClanModel,
  ClanPresence,
  PlayerDataLoader,
  SpawnManager,
  SquadSet,
  TimedList,
  TimerRegistry,
  BlurEffect,
  CameraZoom,
  DebugConsole,
  MotionManager,
  AccountWatcher,
  BonusItemList,
  CommanderSlotModel,
  CurrentEntryManager,
  DebugTapToggle,
  ExchangeModel,
  FeaturedCommanderOffer,
  FriendListService,
  InboxModel,
  InventoryCounts,
  KeyedListRegistry,
  ModeSlotModel,
  ObjectRegistry,
  PlayerStateModel,
  RankModel,
  RewardSceneController,
  SceneRefs,
  SceneStateController,
  TimedBoostList,
  TimedEntryRegistry,
  UnitPlacementModel,
  UnitProductionModel,
  UnitSlotTable,
  UnitStatsModel,
  DeployBarModel,
  SelectionState,
  ServerApi,
  NetworkManager,
  ServerCallParams,
  AccountSession,
  AccountWebService,
  AchievementService,
  PurchaseListener,
  FacebookGameBridge,
  FacebookTextCache,
  DownloadedImageCache,
  ProfilePictureCache,
  GameClock,
  LocalNotifier,
  ObjectPool,
  RandomService,
  DeferredCallRunner,
  GameDataRegistry,
  PauseRegistry,
  MeshCombineRegistry,
  MessageShown,  // the message shown once per sign-in
  WorkshopNotice,  // the workshop's notice, shown once per process: a sign-in keeps it
  // The client's resources and settings: a sign-in keeps them; a new
  // session loads them again, as a starting client does.
  ConfigData,
  PrefabSpawner,
  ResourceLoader,
  ResourceCache,
  AssetBundleManager,
  LocalizedStringTable,
  VeskerUI,
  KitMaterials,
  ShaderCache,
  AnimationLibrary,
  BakedAnimationRenderer,
  ClientSettings,
  BuildConfig,
  ServerConfig,
  DebugLog,
  DeviceUtil,
  ScreenResolution,
  ResolutionScaler,
  NativeBridge,
  GraphicsSettings,
  TouchKeyboardService,
  FontRegistry,
  TextMeshFormatter,
  AnalyticsBridge,
  PlatformServices,
  TweenEngine,
};

class ClientSession {
 public:
  ClientSession() { Restart(); }
  ~ClientSession() { Restart(); }
  ClientSession(const ClientSession&) = delete;
  ClientSession& operator=(const ClientSession&) = delete;

  // Every part that entered back to its start, in the order of SessionPart.
  static void Restart();
  // The parts a sign-in starts anew, in the same order.
  static void SignIn();
  // The parts that hold what the client read from its content (the tables,
  // the configuration, the loader and its cache, the bundles, the texts)
  // back to their start, so the next read takes content written since.
  static void ReloadContent();

  // Entered once, at load, beside the state it restarts: a part whose code
  // is not in the program holds no state in it either.
  class Part {
   public:
    Part(SessionPart part, void (*restart)(), void (*signIn)() = nullptr);
  };
};

}  // namespace game
