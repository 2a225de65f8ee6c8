-- Received garments, one row per garment line of a reception.
CREATE TABLE Tb_Laundry_Good (
    Idx               INTEGER PRIMARY KEY AUTOINCREMENT,
    Laundry_Idx       integer DEFAULT 0,
    Laundry_Status    varchar(2) DEFAULT '00',
    Good_Group_Idx    integer DEFAULT 0,
    Good_Idx          integer DEFAULT 0,
    Tie_Group_Idx     integer,
    Good_Group_Name   text DEFAULT '',
    Good_Group_Image  text,
    Good_Name         text DEFAULT '',
    Tie_Group_Name    text,
    Color_Idx         integer,
    Color_Name        text,
    Color_Rgb         varchar(6),
    Brand_Idx         integer,
    Brand_Name        text,
    Pattern_Idx       integer,
    Pattern_Name      text,
    Remark_Idx        text,
    Remark_Name       text,
    Group_Type        varchar(2) DEFAULT '00',
    Good_Div          integer DEFAULT 0,
    Tag_Div           integer DEFAULT 0,
    Tag_Color         varchar(6) DEFAULT '',
    Tag_Brn           text DEFAULT '',
    Tag_No            text DEFAULT '',
    Tag_UserId        text DEFAULT '',
    Re_Recv           integer DEFAULT 0,
    Hurry_Yn          integer DEFAULT 0,
    Change_Time       text,
    Recv_Date         varchar(10) DEFAULT '',
    Recv_Time         text DEFAULT '',
    Out_Schedule_Date varchar(10) DEFAULT '',
    Completion_Time   text,
    Out_Time          text,
    Cancel_Time       text,
    Good_Count        integer DEFAULT 1,
    Wardrobe_No       integer DEFAULT 0,
    Comment           text,
    Reg_Id            text DEFAULT '',
    Reg_Time          text,
    Modify_Time       text,
    Modify_Id         text DEFAULT ''
);
CREATE INDEX Ix_Laundry_Good_Laundry ON Tb_Laundry_Good (Laundry_Idx);
-- The same-day tag check and the searches over a reception period.
CREATE INDEX Ix_Laundry_Good_Tag ON Tb_Laundry_Good (Recv_Date, Tag_No, Tag_UserId, Tag_Div, Tag_Brn);
-- The tag search of any day.
CREATE INDEX Ix_Laundry_Good_TagNo ON Tb_Laundry_Good (Tag_No);
CREATE INDEX Ix_Laundry_Good_Status ON Tb_Laundry_Good (Laundry_Status, Wardrobe_No);
CREATE INDEX Ix_Laundry_Good_OutSchedule ON Tb_Laundry_Good (Out_Schedule_Date);
CREATE INDEX Ix_Laundry_Good_Completion ON Tb_Laundry_Good (Completion_Time);
CREATE INDEX Ix_Laundry_Good_Out ON Tb_Laundry_Good (Out_Time);
CREATE INDEX Ix_Laundry_Good_Change ON Tb_Laundry_Good (Change_Time);
CREATE INDEX Ix_Laundry_Good_Cancel ON Tb_Laundry_Good (Cancel_Time);
-- The garments still in the shop: a few thousand of the million a shop gathers, so the release
-- and stay lists and the stay-count check walk this index instead of the whole table. SQLite
-- uses it only for a query that states this very condition, list order included.
CREATE INDEX Ix_Laundry_Good_InShop ON Tb_Laundry_Good (Laundry_Idx, Laundry_Status, Good_Count)
    WHERE Laundry_Status NOT IN ('04', '05', '06');
